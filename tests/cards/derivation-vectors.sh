#!/usr/bin/env bash
# Computes the card key vectors of derivation-vectors.txt with the openssl
# command, apart from the client's code:
#   bash tests/cards/derivation-vectors.sh > tests/cards/derivation-vectors.txt
# Lines:
#   aes       UID ATQA SAK SEED AES-KEY
#   classic   UID ATQA SAK SECTOR SEED KEY-A KEY-B
#   hikvision UID SECTOR KEY-A KEY-B
# (hexadecimal; ATQA as the reader reports its two bytes).
set -euo pipefail

filler=ee
builtin_seed=e1418efa257ea2e7e29c7987135c5fd8
hikvision_key_b=615fcfa1b0c6
hikvision_des_key=c972c7244f6101ef5fe8723d1a542e64

hex() { od -An -v -tx1 | tr -d ' \n'; }
binary() { printf "$(printf '%s' "$1" | sed 's/../\\x&/g')"; }

# The UID, one middle byte, the ATQA and the SAK, repeated and cut after 16
# bytes (32 hexadecimal digits).
block() {
    local pattern="$1$2$3$4" text=""
    while [ ${#text} -lt 32 ]; do text="$text$pattern"; done
    printf '%s' "${text:0:32}"
}

# AES-128 of the seed under the MD5 digest of the block.
derive() {
    local key
    key=$(binary "$1" | openssl dgst -md5 -binary | hex)
    binary "$2" | openssl enc -aes-128-ecb -K "$key" -nopad | hex
}

aes() {  # uid atqa sak seed
    printf 'aes %s %s %s %s %s\n' "$1" "$2" "$3" "$4" "$(derive "$(block "$1" "$filler" "$2" "$3")" "$4")"
}

classic() {  # uid atqa sak sector seed
    local sector result
    sector=$(printf '%02x' "$4")
    result=$(derive "$(block "$1" "$sector" "$2" "$3")" "$5")
    printf 'classic %s %s %s %s %s %s %s\n' "$1" "$2" "$3" "$4" "$5" "${result:0:12}" "${result:12:12}"
}

hikvision() {  # uid sector
    local xored="" i byte result
    for i in 0 2 4 6; do
        byte=$((16#${1:$i:2} ^ $2))
        xored="$xored$(printf '%02x' "$byte")"
    done
    result=$(binary "$1$xored" | openssl enc -des-ede-ecb -K "$hikvision_des_key" -nopad | hex)
    printf 'hikvision %s %s %s %s\n' "$1" "$2" "${result:0:12}" "$hikvision_key_b"
}

other_seed=00112233445566778899aabbccddeeff

aes 3a4b5c6d 0004 08 "$builtin_seed"
aes 3a4b5c6d 0004 08 "$other_seed"
aes 04a1b2c3d4e5f6 0044 00 "$builtin_seed"
aes 04a1b2c3d4e5f6 0344 20 "$other_seed"
aes 0102030405060708090a 0048 20 "$builtin_seed"

classic 3a4b5c6d 0004 08 1 "$builtin_seed"
classic 3a4b5c6d 0004 08 2 "$builtin_seed"
classic 3a4b5c6d 0004 08 3 "$other_seed"
classic 3a4b5c6d 0004 08 31 "$other_seed"
classic 04a1b2c3d4e5f6 0044 08 1 "$builtin_seed"
classic 04a1b2c3d4e5f6 0044 18 7 "$other_seed"
classic 0102030405060708090a 0048 18 1 "$builtin_seed"

hikvision 3a4b5c6d 1
hikvision 3a4b5c6d 15
hikvision ff000080 255
