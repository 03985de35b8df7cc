#!/usr/bin/env bash
# Makes the certificates the tests talk TLS with, into the folder given:
#   ca.pem / ca.key                  test authority
#   server.pem / server.key          127.0.0.1 and localhost, signed by the test authority
#   client.pem / client.key          client certificate, signed by the test authority
#   foreign-ca.pem / foreign-ca.key  an authority nobody trusts
#   foreign.pem / foreign.key        client and server certificate of the foreign authority
# RSA 2048, SHA-256. Made anew on every run; the keys carry no pass phrase.
set -euo pipefail

out=${1:?usage: make-test-certs.sh DIR}
mkdir -p "$out"
work=$(mktemp -d "$out/.make.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

key() { openssl genrsa -traditional -out "$1" 2048 2>/dev/null; }

authority() { # name subject
  key "$1.key"
  openssl req -new -x509 -sha256 -days 365 -key "$1.key" -out "$1.pem" -subj "$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
}

leaf() { # name subject authority extensions
  key "$1.key"
  openssl req -new -sha256 -key "$1.key" -out "$1.csr" -subj "$2"
  printf '%s\n' "$4" > "$1.ext"
  openssl x509 -req -sha256 -days 365 -in "$1.csr" -CA "$3.pem" -CAkey "$3.key" -CAcreateserial \
    -out "$1.pem" -extfile "$1.ext" 2>/dev/null
}

server_ext='basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost'
client_ext='basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=clientAuth'
both_ext='basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth,clientAuth
subjectAltName=IP:127.0.0.1,DNS:localhost'

authority ca "/O=Tessarin Test/CN=Tessarin Test CA"
leaf server "/O=Tessarin Test/CN=localhost" ca "$server_ext"
leaf client "/O=Tessarin Test/CN=Tessarin Test Client" ca "$client_ext"
authority foreign-ca "/O=Foreign Test/CN=Foreign Test CA"
leaf foreign "/O=Foreign Test/CN=localhost" foreign-ca "$both_ext"

openssl verify -CAfile ca.pem server.pem client.pem >/dev/null
openssl verify -CAfile foreign-ca.pem foreign.pem >/dev/null

chmod 600 ./*.key
for f in ca foreign-ca server client foreign; do
  mv -f "$f.pem" "$f.key" "$out/"
done
echo "test certificates written to $out"
