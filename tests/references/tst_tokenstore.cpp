// The token store: the older chained cipher it still reads, the authenticated form it writes,
// where values land in the settings, and the token state of the OAuth client kept in it.
#include "references/online/oauth/O0BaseAuth.h"
#include "references/online/oauth/O0SettingsStore.h"
#include "references/online/oauth/O0StoreCipher.h"
#include "references/online/oauth/O1.h"
#include "tests/references/OAuthTestSupport.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Two kinds of store are used. The store tests run O0SettingsStore against real settings in a
// sandbox and look at the raw entries through nativeSettings(). The client tests mostly give O1 a
// MemoryStore, whose values they can read and change directly. init() and cleanup() surround each
// test, so neither settings nor the key file carry over from one to the next.
class tst_TokenStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chainedCipherRoundTrip_data();
    void chainedCipherRoundTrip();
    void chainedCipherRefusesDamage();
    void builtInKeyTextGivesNoKey();

    void storeKeepsNoTextInTheClear();
    void storeReadsEmptyAndAbsentApart();
    void storeReadsOlderChainedValues();
    void storeRefusesTamperedValues();
    void storeKeysAreUsedUnchanged();
    void removeGroupForgetsOneAccount();
    void keyFileIsPrivate();
    void noKeyFileMeansNothingStored();

    void storedZeroReadsAsLinked();
    void linkedChangesOnlyOnChange();
    void tokenSignalsEveryWrite();
    void clientIdSwitchesTokens();
    void extraTokensSurviveARestart();
    void damagedExtraTokensReadEmpty();

private:
    // The caller owns the returned object; the tests put it into a unique_ptr.
    QSettings *nativeSettings() const;

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
};

void tst_TokenStore::init()
{
    // The sandbox has to exist first, as the key file's path below is built from its folder.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    // These two names decide which settings are opened. nativeSettings() uses the same ones, so it
    // finds what the store wrote.
    QCoreApplication::setOrganizationName(QStringLiteral("Thinkweave Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tokenstore"));
    // Only the path is set here. The file itself appears when a store first needs a key, as
    // keyFileIsPrivate() shows.
    O0SettingsStore::setKeyFilePath(m_sandbox->path() + QStringLiteral("/data/tokenstore.key"));
}

void tst_TokenStore::cleanup()
{
    // The path is a static setting that outlives the test, so it is cleared before the sandbox it
    // points into goes away.
    O0SettingsStore::setKeyFilePath(QString());
    m_sandbox.reset();
}

QSettings *tst_TokenStore::nativeSettings() const
{
    // QSettings objects for the same file in one process share their data, so changes made through
    // one are visible in another even before they reach the disk.
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                         QCoreApplication::applicationName());
}

void tst_TokenStore::chainedCipherRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // The value expected in the second byte of the sealed form. The low bit is set only in the row
    // with 400 equal letters, the one text here that compression would shorten.
    QTest::addColumn<int>("flags");
    QTest::newRow("empty") << QString() << 2;
    // The accented letter takes two bytes in UTF-8, so this row has 5 characters but 6 bytes and
    // would show a mix-up of the two lengths.
    QTest::newRow("short") << QStringLiteral("tok-\u00e9") << 2;
    QTest::newRow("long and repetitive") << QString(400, QLatin1Char('a')) << 3;
}

void tst_TokenStore::chainedCipherRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    const O0StoreCipher cipher(0x0123456789abcdefULL);
    const QByteArray sealed = cipher.encryptBytes(text.toUtf8());
    // The first byte names the version. Decryption refuses another value there, as
    // chainedCipherRefusesDamage() checks.
    QCOMPARE(int(sealed.at(0)), 3);
    QCOMPARE(int(sealed.at(1)), flags);
    // This holds for the empty row too: sealed empty text is not itself empty.
    QVERIFY(sealed.size() >= 5);
    QCOMPARE(cipher.decryptText(cipher.encryptText(text)), text);
    // A fresh random byte each time: the same text seals differently (almost always).
    QStringList sealedTexts;
    // Two seals may match by chance, about once in 256 if the random byte is drawn evenly. Eight
    // tries make it very unlikely that they all match, and two different results are enough to
    // pass.
    for (int i = 0; i < 8; ++i)
        sealedTexts.append(cipher.encryptText(text));
    sealedTexts.removeDuplicates();
    QVERIFY(sealedTexts.size() > 1);
}

void tst_TokenStore::chainedCipherRefusesDamage()
{
    const O0StoreCipher cipher(42);
    // The text must not be empty, because an empty result is how the checks below recognise a
    // refusal.
    QByteArray sealed = cipher.encryptBytes("secret");
    QByteArray wrongVersion = sealed;
    wrongVersion[0] = 2;
    // The expected warning has to be announced before the call that causes it, and the test fails
    // if it doesn't come.
    QTest::ignoreMessage(QtWarningMsg, "O0StoreCipher: Invalid version or not a cyphertext.");
    QVERIFY(cipher.decryptBytes(wrongVersion).isEmpty());
    QByteArray flipped = sealed;
    // One changed bit in the last byte leaves length, version and flags as they were, so only a
    // check over the content can notice it.
    flipped[sealed.size() - 1] = char(flipped.at(sealed.size() - 1) ^ 0x10);
    QVERIFY(cipher.decryptBytes(flipped).isEmpty());
    // Three bytes are fewer than the five that even empty text seals to, so this has to be refused
    // without reading past the end.
    QVERIFY(cipher.decryptBytes(sealed.left(3)).isEmpty());
    QVERIFY(cipher.decryptBytes(QByteArray()).isEmpty());
}

void tst_TokenStore::builtInKeyTextGivesNoKey()
{
    // The digest's bytes are not decimal digits, so the built-in key text yields the key 0:
    // the chained form alone hides nothing, which is why the store no longer writes it.
    QCOMPARE(O0StoreCipher::keyOfText(QLatin1String(O0BaseAuth::DefaultStoreKey)), quint64(0));
}

void tst_TokenStore::storeKeepsNoTextInTheClear()
{
    {
        // The block ends the store's life before the file is read, so the check looks at what
        // reached the disk and not at what a live object still holds.
        O0SettingsStore store(QStringLiteral("90917360"));
        store.setGroupKey(QStringLiteral("Tests.app/ZoteroOAuthKeys/1"));
        store.writeValue(QStringLiteral("tokensecret.ck"), QStringLiteral("TopSecretValue42"));
        // Sealing the same text twice gives different results, so equal secrets can't be
        // recognised by equal entries.
        const QString first = store.encryptText(QStringLiteral("TopSecretValue42"));
        QVERIFY(first != store.encryptText(QStringLiteral("TopSecretValue42")));
        QCOMPARE(store.readValue(QStringLiteral("tokensecret.ck")), QStringLiteral("TopSecretValue42"));
    }
    std::unique_ptr<QSettings> settings(nativeSettings());
    // The settings object serves only to find the file. Its bytes are read directly, past any
    // decoding.
    QFile file(settings->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Entry names stay readable. This also proves that the right file was read and holds the
    // entry; with an empty file the two checks below would pass without testing anything.
    QVERIFY(content.contains("tokensecret.ck"));
    QVERIFY(!content.contains("TopSecretValue42"));
    // Catches a store that merely encodes the text in base64 without enciphering it.
    QVERIFY(!content.contains(QByteArray("TopSecretValue42").toBase64()));
}

void tst_TokenStore::storeReadsEmptyAndAbsentApart()
{
    O0SettingsStore store(QStringLiteral("90917360"));
    // The fallback is for entries that don't exist.
    QCOMPARE(store.readValue(QStringLiteral("never"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    store.writeValue(QStringLiteral("blank"), QString());
    std::unique_ptr<QSettings> settings(nativeSettings());
    // An empty value is sealed like any other, so its entry is not empty. That is what lets the
    // store tell it from an absent one, and why the fallback isn't used below.
    QVERIFY(!settings->value(QStringLiteral("blank")).toString().isEmpty());
    QCOMPARE(store.readValue(QStringLiteral("blank"), QStringLiteral("fallback")), QString());
}

void tst_TokenStore::storeReadsOlderChainedValues()
{
    // The key has to come from the same text that the store gets below, or the store could not
    // open the value.
    const O0StoreCipher older(O0StoreCipher::keyOfText(QStringLiteral("90917360")));
    {
        std::unique_ptr<QSettings> settings(nativeSettings());
        settings->setValue(QStringLiteral("token.ck"), older.encryptText(QStringLiteral("old-token")));
    }
    O0SettingsStore store(QStringLiteral("90917360"));
    QCOMPARE(store.readValue(QStringLiteral("token.ck")), QStringLiteral("old-token"));
    // Written again, it takes the authenticated form.
    store.writeValue(QStringLiteral("token.ck"), QStringLiteral("old-token"));
    std::unique_ptr<QSettings> settings(nativeSettings());
    // The entry is base64 text, and its first decoded byte tells the forms apart: 3 for the
    // chained one, 4 for the authenticated one.
    QCOMPARE(int(QByteArray::fromBase64(settings->value(QStringLiteral("token.ck")).toString().toLatin1()).at(0)), 4);
}

void tst_TokenStore::storeRefusesTamperedValues()
{
    O0SettingsStore store(QStringLiteral("90917360"));
    store.writeValue(QStringLiteral("token.ck"), QStringLiteral("abc"));
    std::unique_ptr<QSettings> settings(nativeSettings());
    QByteArray sealed = QByteArray::fromBase64(settings->value(QStringLiteral("token.ck")).toString().toLatin1());
    // One flipped bit, encoded again, leaves valid base64 of the same length with the same first
    // byte. The store can refuse it only by checking the content.
    sealed[17] = char(sealed.at(17) ^ 1);
    settings->setValue(QStringLiteral("token.ck"), QString::fromLatin1(sealed.toBase64()));
    settings->sync();
    // A new store has to take the value from the settings, not from anything the writing store may
    // remember.
    O0SettingsStore reader(QStringLiteral("90917360"));
    // A refused value reads as empty and not as the default. A caller that gets the default knows
    // that the entry is absent.
    QCOMPARE(reader.readValue(QStringLiteral("token.ck"), QStringLiteral("default")), QString());
    // Another key text reads nothing of this store's values.
    O0SettingsStore stranger(QStringLiteral("other"));
    // A good value is written again first. Otherwise the stranger would fail because of the damage
    // above, and the test would say nothing about the key text. Both stores use the same key file,
    // so the text alone makes the difference.
    store.writeValue(QStringLiteral("token.ck"), QStringLiteral("abc"));
    QCOMPARE(stranger.readValue(QStringLiteral("token.ck")), QString());
}

void tst_TokenStore::storeKeysAreUsedUnchanged()
{
    O0SettingsStore store(QStringLiteral("90917360"));
    QSignalSpy changed(&store, &O0SettingsStore::groupKeyChanged);
    store.setGroupKey(QStringLiteral("Org.App/ZoteroOAuthKeys/3"));
    // Setting the same group again is no change and sends no signal.
    store.setGroupKey(QStringLiteral("Org.App/ZoteroOAuthKeys/3"));
    QCOMPARE(changed.count(), 1);
    store.writeValue(QStringLiteral("linked.ck"), QStringLiteral("1"));
    // With an empty group, entries go to the top level under their bare names.
    store.setGroupKey(QString());
    store.writeValue(QStringLiteral("plain.ck"), QStringLiteral("1"));
    std::unique_ptr<QSettings> settings(nativeSettings());
    // The entry's full name is the group, a slash and the key, with dots and slashes in the group
    // kept as given.
    QVERIFY(settings->contains(QStringLiteral("Org.App/ZoteroOAuthKeys/3/linked.ck")));
    QVERIFY(settings->contains(QStringLiteral("plain.ck")));
}

void tst_TokenStore::removeGroupForgetsOneAccount()
{
    O0SettingsStore first(QStringLiteral("90917360"));
    first.setGroupKey(QStringLiteral("Org.App/ZoteroOAuthKeys/1"));
    O0SettingsStore second(QStringLiteral("90917360"));
    second.setGroupKey(QStringLiteral("Org.App/ZoteroOAuthKeys/2"));
    // All three stores write the same key name and differ only in their group, so a removal that
    // reaches too far shows up in one of the others.
    O0SettingsStore ungrouped(QStringLiteral("90917360"));
    first.writeValue(QStringLiteral("token.ck"), QStringLiteral("one"));
    second.writeValue(QStringLiteral("token.ck"), QStringLiteral("two"));
    ungrouped.writeValue(QStringLiteral("token.ck"), QStringLiteral("plain"));
    first.removeGroup();
    // Without a group this has to do nothing. QSettings::remove() with an empty key at the top
    // level would erase all entries, those of the second account included.
    ungrouped.removeGroup();
    // Getting the fallback proves that the entry is gone; one that was merely unreadable would
    // give an empty text.
    QCOMPARE(first.readValue(QStringLiteral("token.ck"), QStringLiteral("gone")), QStringLiteral("gone"));
    QCOMPARE(second.readValue(QStringLiteral("token.ck")), QStringLiteral("two"));
    QCOMPARE(ungrouped.readValue(QStringLiteral("token.ck")), QStringLiteral("plain"));
}

void tst_TokenStore::keyFileIsPrivate()
{
    O0SettingsStore store(QStringLiteral("90917360"));
    // The first write creates the key file that is examined next.
    store.writeValue(QStringLiteral("token.ck"), QStringLiteral("x"));
    const QFileInfo info(O0SettingsStore::keyFilePath());
    QVERIFY(info.exists());
    QCOMPARE(info.size(), qint64(32));
    // The mask leaves only the read and write rights of group and others, and none of them may be
    // set. The owner's rights are not compared, as they may differ between platforms.
    QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // The same key serves the next run.
    O0SettingsStore later(QStringLiteral("90917360"));
    QCOMPARE(later.readValue(QStringLiteral("token.ck")), QStringLiteral("x"));
}

void tst_TokenStore::noKeyFileMeansNothingStored()
{
    // A folder where the key file belongs: no key can be read or made.
    QVERIFY(QDir().mkpath(O0SettingsStore::keyFilePath()));
    O0SettingsStore store(QStringLiteral("90917360"));
    // The pattern needs to match only part of the message. The test also fails if the warning
    // never comes, so the store can't drop a value silently.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no key to encipher with")));
    store.writeValue(QStringLiteral("token.ck"), QStringLiteral("secret"));
    std::unique_ptr<QSettings> settings(nativeSettings());
    // Without a key the value is left out altogether, rather than stored in the clear or in the
    // chained form.
    QVERIFY(!settings->contains(QStringLiteral("token.ck")));
}

void tst_TokenStore::storedZeroReadsAsLinked()
{
    O1 client;
    // The pointer is kept so that the test can change the values behind the client's back.
    auto *store = new MemoryStore;
    client.setTokenStore(store);
    client.setClientId(QStringLiteral("ck"));
    QVERIFY(!client.linked());
    // The entry's name ends in the client id. linked() doesn't read the text as a number, so "0"
    // counts as linked; setLinked(false) writes an empty text instead. The changed result also
    // shows that the client asks the store again on each call.
    store->values.insert(QStringLiteral("linked.ck"), QStringLiteral("0"));
    QVERIFY(client.linked());
}

void tst_TokenStore::linkedChangesOnlyOnChange()
{
    O1 client;
    auto *store = new MemoryStore;
    client.setTokenStore(store);
    client.setClientId(QStringLiteral("ck"));
    QSignalSpy changed(&client, &O0BaseAuth::linkedChanged);
    client.setLinked(true);
    client.setLinked(true);
    // The second call finds the state already set and sends nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(store->values.value(QStringLiteral("linked.ck")), QStringLiteral("1"));
    client.setLinked(false);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(store->values.value(QStringLiteral("linked.ck")), QString());
    // value() gives an empty text for a missing entry as well, so this check is needed to show
    // that unlinking blanks the entry and doesn't remove it.
    QVERIFY(store->values.contains(QStringLiteral("linked.ck")));
}

void tst_TokenStore::tokenSignalsEveryWrite()
{
    O1 client;
    client.setTokenStore(new MemoryStore);
    QSignalSpy token(&client, &O0BaseAuth::tokenChanged);
    QSignalSpy secret(&client, &O0BaseAuth::tokenSecretChanged);
    client.setToken(QStringLiteral("t"));
    // The same token again still sends a signal, unlike setLinked(). A listener can't take
    // tokenChanged as proof that the value differs.
    client.setToken(QStringLiteral("t"));
    client.setTokenSecret(QStringLiteral("s"));
    QCOMPARE(token.count(), 2);
    QCOMPARE(secret.count(), 1);
}

void tst_TokenStore::clientIdSwitchesTokens()
{
    O1 client;
    auto *store = new MemoryStore;
    client.setTokenStore(store);
    client.setClientId(QStringLiteral("one"));
    client.setToken(QStringLiteral("first"));
    // The id is part of the entry's name, so changing it only points the client at other entries.
    // The first token stays under token.one and is found again when the id changes back.
    client.setClientId(QStringLiteral("two"));
    QCOMPARE(client.token(), QString());
    client.setToken(QStringLiteral("second"));
    client.setClientId(QStringLiteral("one"));
    QCOMPARE(client.token(), QStringLiteral("first"));
    QCOMPARE(store->values.value(QStringLiteral("token.two")), QStringLiteral("second"));
}

void tst_TokenStore::extraTokensSurviveARestart()
{
    const QVariantMap extra{{QStringLiteral("userID"), QStringLiteral("123")},
                            {QStringLiteral("username"), QStringLiteral("alice")}};
    {
        // No store is set here, so the client uses its own default one, which has to keep the
        // values after this object is gone.
        O1 client;
        client.setClientId(QStringLiteral("ck"));
        client.setExtraTokens(extra);
        client.setToken(QStringLiteral("T"));
        client.setLinked(true);
    }
    O1 restarted;
    restarted.setClientId(QStringLiteral("ck"));
    // The map has to come back with its names, values and types intact, since it is compared as a
    // whole.
    QCOMPARE(restarted.extraTokens(), extra);
    QCOMPARE(restarted.extraTokens().keys(), extra.keys());
    QCOMPARE(restarted.token(), QStringLiteral("T"));
    QVERIFY(restarted.linked());
}

void tst_TokenStore::damagedExtraTokensReadEmpty()
{
    O1 client;
    auto *store = new MemoryStore;
    client.setTokenStore(store);
    client.setClientId(QStringLiteral("ck"));
    client.setExtraTokens({{QStringLiteral("a"), QStringLiteral("b")}});
    QString stored = store->values.value(QStringLiteral("extratokens.ck"));
    // Keeping the first nine decoded bytes and encoding them again gives valid base64 of 12
    // characters, but the map inside is cut short. The failure has to be noticed while the map is
    // read, not while the text is decoded.
    store->values.insert(QStringLiteral("extratokens.ck"),
                         QString::fromLatin1(QByteArray::fromBase64(stored.toLatin1()).left(9).toBase64()));
    QVERIFY(client.extraTokens().isEmpty());
    // Here the text itself is malformed. QByteArray::fromBase64() skips invalid characters by
    // default, so such text can still yield bytes, and a reader can't count on an empty result
    // from it.
    store->values.insert(QStringLiteral("extratokens.ck"), QStringLiteral("not base64 at all!"));
    QVERIFY(client.extraTokens().isEmpty());
}

TW_TEST_GUILESS_MAIN(tst_TokenStore)
#include "tst_tokenstore.moc"
