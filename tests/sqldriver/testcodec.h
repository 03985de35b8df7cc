#pragma once
#include <QObject>

// The page codec as the client meets it through the driver: the stored format
// of an encrypted database, checked by an independent decoder, key changes,
// WAL mode and the legacy form.
class TestCodec : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void encryptedFileLayout_data();
    void encryptedFileLayout();
    void independentDecoder_data();
    void independentDecoder();
    void keyChanges_data();
    void keyChanges();
    void createKeyOnEncryptedFile();
    void unknownCipherOption();
    void walMode();
    void legacyForm_data();
    void legacyForm();
};
