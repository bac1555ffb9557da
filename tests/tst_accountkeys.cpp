/*
 * Checks how a user name and an e-mail address become account keys, and the host names built from
 * those keys. A data table feeds deriveKeys, while characterList pins positions in the character
 * list, because the number in a replacement is the character's position plus 50. Moving an entry
 * would therefore give existing accounts other folder names.
 */
#include "hosting/Account.h"

#include <QTest>

using namespace Account;

class TestAccountKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void characterList()
    {
        const QList<QChar> &c = AccountKeyCharacters();
        QCOMPARE(c.size(), 31);
        // The colon is listed twice, at 4 and at 19; the first place decides its number.
        QCOMPARE(c[4], QChar(u':'));
        QCOMPARE(c[19], QChar(u':'));
        // The pound and not signs are the Windows-1252 bytes A3 and AC.
        QCOMPARE(c[7].unicode(), ushort(0xA3));
        QCOMPARE(c[21].unicode(), ushort(0xAC));
    }

    void deriveKeys_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("ebayId");
        QTest::addColumn<QString>("emailFirst8");
        // The name is put in lower case and listed characters are replaced: the space at position
        // 1 gives x-51-x, "!" at 5 gives x-55-x. In the e-mail they are dropped, and the first
        // eight characters of shopownerexamplecom are kept.
        QTest::newRow("example") << "Big Shop!" << "Shop.Owner@example.com" << "bigx-51-xshopx-55-x" << "shopowne";
        // 4 + 50 = 54; the second place would have given 69.
        QTest::newRow("colon takes its first place") << "a:b" << "a:b@c" << "ax-54-xb" << "abc";
        QTest::newRow("back and forward slashes") << "a\\b/c" << "x\\y/z@q" << "ax-52-xbx-53-xc" << "xyzq";
        QTest::newRow("pound and not signs") << QString::fromUtf8("£5¬") << QString::fromUtf8("£a¬b@c")
                                             << "x-57-x5x-71-x" << "abc";
        // Both characters are listed, so nothing remains and the key is empty.
        QTest::newRow("e-mail without usable characters") << "seller" << "@." << "seller" << "";
        QTest::newRow("long local part") << "Seller" << "Abcdefghijklmnop@example.com" << "seller" << "abcdefgh";
        QTest::newRow("unlisted punctuation stays") << "o'neil-shop" << "J.O'Neil+Shop@Mail.co.uk"
                                                     << "o'neil-shop" << "jo'neils";
        QTest::newRow("empty user name") << "" << "a@b" << "" << "ab";
        // The numbers run from 50 to 80 without 69, the number of the second colon.
        QTest::newRow("every listed character")
            << QString::fromUtf8(". \\/:!\"£$%^&*()+<>,;¬@#~{}[]|`") << "z@z"
            << "x-50-xx-51-xx-52-xx-53-xx-54-xx-55-xx-56-xx-57-xx-58-xx-59-xx-60-xx-61-xx-62-xx-63-xx-64-x"
               "x-65-xx-66-xx-67-xx-68-xx-70-xx-71-xx-72-xx-73-xx-74-xx-75-xx-76-xx-77-xx-78-xx-79-xx-80-x"
            << "zz";
        // Unlike the e-mail key, the user name keeps its full length.
        QTest::newRow("no length limit on the user name")
            << QString(40, u'A') << "a@b" << QString(40, u'a') << "ab";
    }

    void deriveKeys()
    {
        QFETCH(QString, userName);
        QFETCH(QString, email);
        QFETCH(QString, ebayId);
        QFETCH(QString, emailFirst8);
        // The e-mail comes first here, though the table lists the user name first. Both are
        // strings, so a swap would still compile.
        const AccountKeys keys = DeriveAccountKeys(email, userName);
        QCOMPARE(keys.EbayId, ebayId);
        QCOMPARE(keys.EmailFirst8, emailFirst8);
    }

    void namesOnTheAccountHost()
    {
        // The folder separates the two keys with a slash; the register entry joins them directly
        // between "V4" and ".ini".
        const AccountKeys keys = DeriveAccountKeys("Shop.Owner@example.com", "Big Shop!");
        QCOMPARE(AccountFolder(keys), QString("Misc/1/3/116/bigx-51-xshopx-55-x/shopowne"));
        QCOMPARE(RegisterEntryName(keys), QString("V4bigx-51-xshopx-55-xshopowne.ini"));
    }
};

QTEST_APPLESS_MAIN(TestAccountKeys)
#include "tst_accountkeys.moc"
