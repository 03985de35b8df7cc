// Prints how long identifying a card and deriving its keys take, the work the
// encoder does between selecting a card and its first card command.
#include "cardinfo.h"
#include "cardkeys.h"
#include "ccardkeysettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Makes a card from a number, the same one each time, so that runs can be compared.
nfc_target target(int serial)
{
    nfc_target result;
    // Clears the whole structure, so that fields not set below are zero instead of stack contents.
    std::memset(&result, 0, sizeof result);
    result.nm = {NMT_ISO14443A, NBR_106};
    nfc_iso14443a_info &nai = result.nti.nai;
    nai.abtAtqa[0] = 0x03;
    nai.abtAtqa[1] = 0x44;
    nai.btSak = 0x20;
    nai.szUidLen = 7;
    nai.abtUid[0] = 0x04;
    // Each byte takes the number shifted three bits further, cut to eight bits: 1000 gives 125,
    // 15, 1, 0, 0, 0. Numbers 0 to 7 share one UID.
    for (int i = 1; i < 7; ++i)
        nai.abtUid[i] = uint8_t(serial >> (i * 3));
    const uint8_t ats[] = {0x75, 0x77, 0x81, 0x02, 0xc1, 0x05, 0x12, 0x2f, 0x01, 0xbc, 0xd6};
    nai.szAtsLen = sizeof ats;
    std::memcpy(nai.abtAts, ats, sizeof ats);
    return result;
}

// The time per card includes making the card and the call through std::function. The count must be
// above 0, as it divides the time.
void measure(const char *what, int cards, const std::function<void(int)> &step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < cards; ++i)
        step(i);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-28s %8d cards  %10.0f per second  %8.2f us each\n", what, cards, cards / seconds,
                seconds * 1e6 / cards);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 in atoi, which is raised to 1.
    const int cards = argc > 1 ? qMax(1, atoi(argv[1])) : 200000;
    const CCardKeySettings keys;
    const QVariantHash own;
    const QVariantHash hikvision{{"vendor", 1}};
    // Every step adds its result here and the sum is printed, so the compiler cannot drop the
    // work.
    int sink = 0;

    measure("identification", cards, [&](int i) {
        CardInfo info;
        nfc_get(target(i), info);
        sink += info.typeIndex;
    });
    // A key needs the identified card, so this figure and the next two contain an identification
    // as well; the first figure shows its share.
    measure("AES card key", cards, [&](int i) {
        const nfc_target card = target(i);
        CardInfo info;
        nfc_get(card, info);
        QByteArray key;
        sink += createKey(card, info, key, keys.seed(), own) + key.size();
    });
    measure("Classic keys A and B", cards, [&](int i) {
        const nfc_target card = target(i);
        CardInfo info;
        nfc_get(card, info);
        QByteArray keyA, keyB;
        sink += createKey(card, info, keyA, keyB, 1, keys.seed(), own, keys) + keyA.size();
    });
    measure("\"hikvision\" keys", cards, [&](int i) {
        nfc_target card = target(i);
        // Shortened before nfc_get, so identification and key both work on the four-byte UID.
        card.nti.nai.szUidLen = 4;
        CardInfo info;
        nfc_get(card, info);
        QByteArray keyA, keyB;
        sink += createKey(card, info, keyA, keyB, 1, keys.seed(), hikvision, keys) + keyA.size();
    });
    std::printf("(checksum %d)\n", sink);
    return 0;
}
