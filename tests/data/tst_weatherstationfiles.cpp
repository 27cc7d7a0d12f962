/*
 * Runs WeatherStationFiles against real files in a temporary folder, playing the station's part by
 * putting files under the names it uses. init() gives every test and data row an empty folder, so
 * none depends on what another left. The usual path is to put bytes at m_live, call
 * readLiveWeather(), then check both the status and what is left on the disk. StationAtWork steps
 * into that call through two overridden methods, to write a newer record midway or to refuse the
 * delete.
 */
#include "data/WeatherStationFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A finished record of 32 bytes, ending in a line end; the newer records below are measured
// against that length.
const QByteArray kRecord = "Skyvane\r\ntime, 75.2, 41, 29.92\r\n";

// WriteOnly alone truncates, so writing over a path keeps the same file and replaces its content.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The marker keeps a missing file apart from an empty one, which reads as an empty array and is a
// case of its own in halfWrittenFileIsLeft().
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The station at work while we read, and a file we may not delete.
class StationAtWork : public WeatherStationFiles {
public:
    using WeatherStationFiles::WeatherStationFiles;
    std::function<void()> whileRead;
    bool removable = true;
    int removals = 0;

protected:
    // Has to be called after the bytes are taken and before the delete: the tests expect the old
    // text returned and the newer file kept.
    void liveFileRead() override
    {
        if (whileRead)
            whileRead();
    }
    bool remove(const QString& path) override
    {
        ++removals;
        return removable && WeatherStationFiles::remove(path);
    }
};

} // namespace

class TestWeatherStationFiles : public QObject {
    Q_OBJECT
private slots:
    void init();

    void readsThenDeletes();
    void halfWrittenFileIsLeft_data();
    void halfWrittenFileIsLeft();
    void noFileNoFolder();
    void newerFileWrittenMeanwhileIsKept_data();
    void newerFileWrittenMeanwhileIsKept();
    void undeletableFileIsReadOnce();
    void onlyShortOrdinaryFilesAreRead_data();
    void onlyShortOrdinaryFilesAreRead();
    void pagingFileIsReplacedWhole();
    void pagingWithoutFolderFails();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_live;
};

void TestWeatherStationFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_live = m_dir->filePath(u"Skyvane_Weather.txt"_s);
}

void TestWeatherStationFiles::readsThenDeletes()
{
    WeatherStationFiles files(m_dir->path());
    QCOMPARE(files.liveWeatherPath(), m_live);
    QVERIFY(Write(m_live, kRecord));
    const auto read = files.readLiveWeather();
    QCOMPARE(read.status, WeatherStationFiles::LiveStatus::Read);
    QCOMPARE(read.text, QString::fromUtf8(kRecord));
    QVERIFY(!QFile::exists(m_live));
    QCOMPARE(files.readLiveWeather().status, WeatherStationFiles::LiveStatus::None);
}

void TestWeatherStationFiles::halfWrittenFileIsLeft_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // No row ends in a line end. The last one shows why that matters: cut after 29.9, it could
    // pass for a whole record with a wrong reading in place of 29.92.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("first line only, unended") << QByteArray("Skyvane");
    QTest::newRow("record unended") << QByteArray("Skyvane\r\ntime, 75.2, 41, 29.9");
}

void TestWeatherStationFiles::halfWrittenFileIsLeft()
{
    QFETCH(QByteArray, bytes);
    WeatherStationFiles files(m_dir->path());
    QVERIFY(Write(m_live, bytes));
    QCOMPARE(files.readLiveWeather().status, WeatherStationFiles::LiveStatus::Incomplete);
    QCOMPARE(Read(m_live), bytes);

    // Finished by the next look: read then.
    QVERIFY(Write(m_live, kRecord));
    QCOMPARE(files.readLiveWeather().status, WeatherStationFiles::LiveStatus::Read);
    QVERIFY(!QFile::exists(m_live));
}

void TestWeatherStationFiles::noFileNoFolder()
{
    QCOMPARE(WeatherStationFiles(m_dir->path()).readLiveWeather().status,
             WeatherStationFiles::LiveStatus::None);
    QCOMPARE(WeatherStationFiles(m_dir->filePath(u"gone"_s)).readLiveWeather().status,
             WeatherStationFiles::LiveStatus::None);
    QCOMPARE(WeatherStationFiles().readLiveWeather().status, WeatherStationFiles::LiveStatus::None);
    // A folder named like the file is no file.
    QVERIFY(QDir(m_dir->path()).mkdir(u"Skyvane_Weather.txt"_s));
    QCOMPARE(WeatherStationFiles(m_dir->path()).readLiveWeather().status,
             WeatherStationFiles::LiveStatus::None);
}

void TestWeatherStationFiles::newerFileWrittenMeanwhileIsKept_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QByteArray>("newer");
    // One byte shorter than kRecord (31 against 32) and written into the same file. The next row
    // has 32 bytes again, so there the size cannot tell the two files apart.
    QTest::newRow("rewritten in place")
        << true << QByteArray("Skyvane\r\ntime, 80.1, 35, 29.8\r\n");
    // A new file of the same size under the name.
    QTest::newRow("renamed into place")
        << false << QByteArray("Skyvane\r\ntime, 80.1, 35, 29.80\r\n");
}

void TestWeatherStationFiles::newerFileWrittenMeanwhileIsKept()
{
    QFETCH(bool, inPlace);
    QFETCH(QByteArray, newer);
    StationAtWork files(m_dir->path());
    // QVERIFY returns only from the lambda, so after a failure here the test goes on, with the
    // failure recorded.
    files.whileRead = [&] {
        if (inPlace) {
            QVERIFY(Write(m_live, newer));
            return;
        }
        // commit() renames a finished temporary file over m_live, so the name then stands for
        // another file than the one being read.
        QSaveFile file(m_live);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(newer);
        QVERIFY(file.commit());
    };
    QVERIFY(Write(m_live, kRecord));
    const auto read = files.readLiveWeather();
    QCOMPARE(read.status, WeatherStationFiles::LiveStatus::Read);
    QCOMPARE(read.text, QString::fromUtf8(kRecord));
    QCOMPARE(Read(m_live), newer);

    // Left set, the hook would write the file again during this read, and it would still exist at
    // the end.
    files.whileRead = nullptr;
    QCOMPARE(files.readLiveWeather().text, QString::fromUtf8(newer));
    QVERIFY(!QFile::exists(m_live));
}

void TestWeatherStationFiles::undeletableFileIsReadOnce()
{
    StationAtWork files(m_dir->path());
    files.removable = false;
    QVERIFY(Write(m_live, kRecord));
    QCOMPARE(files.readLiveWeather().status, WeatherStationFiles::LiveStatus::Read);
    QCOMPARE(files.removals, 1);
    // The file is still there, but its record was handed out already; asking twice shows that the
    // answer holds.
    QCOMPARE(files.readLiveWeather().status, WeatherStationFiles::LiveStatus::None);
    QCOMPARE(files.readLiveWeather().status, WeatherStationFiles::LiveStatus::None);

    // The station writes a new record over it: that one is news.
    const QByteArray newer = "Skyvane\r\ntime, 80.1, 35, 29.8\r\n";
    QVERIFY(Write(m_live, newer));
    const auto read = files.readLiveWeather();
    QCOMPARE(read.status, WeatherStationFiles::LiveStatus::Read);
    QCOMPARE(read.text, QString::fromUtf8(newer));
}

void TestWeatherStationFiles::onlyShortOrdinaryFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe no one writes to") << u"pipe"_s;
    QTest::newRow("a link to an endless device") << u"device"_s;
    QTest::newRow("a huge file") << u"huge"_s;
}

// What stands under a station file's name and is no short ordinary file is
// never read: a pipe would wait for a writer for good, /dev/zero never ends,
// a huge file would fill the memory. Each answer comes at once.
void TestWeatherStationFiles::onlyShortOrdinaryFilesAreRead()
{
    QFETCH(QString, kind);
    WeatherStationFiles files(m_dir->path());
    for (const QString& path : {files.liveWeatherPath(), files.answerPath()}) {
        const QByteArray name = QFile::encodeName(path);
        if (kind == u"pipe") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == u"device") {
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        } else {
            QByteArray records;
            // At 32 bytes a record this takes 131072 rounds to reach 4 MiB. The file holds whole
            // records and ends in a line end, so its size is the one thing against it.
            while (records.size() < 4 * 1024 * 1024)
                records += kRecord;
            QVERIFY(Write(path, records));
        }
    }
    QCOMPARE(files.readLiveWeather().status, WeatherStationFiles::LiveStatus::None);
    QCOMPARE(files.readAnswer(), std::nullopt);
    // The station's to deal with: left where it is.
    QVERIFY(QFileInfo(files.liveWeatherPath()).isSymLink() || QFileInfo::exists(m_live));
}

void TestWeatherStationFiles::pagingFileIsReplacedWhole()
{
    WeatherStationFiles files(m_dir->path());
    const QString paging = m_dir->filePath(u"Skyvane_Page.txt"_s);
    QCOMPARE(files.pagingPath(), paging);
    QVERIFY(Write(paging, "PREFIX_REGULAR_SKYVANE_PAGING a much longer old lead-in\r\n"));
    // A second name for the old file shows what a reader that opened it
    // before the write keeps seeing: the old text whole, never a truncated or
    // half-written one.
    const QString held = m_dir->filePath(u"held"_s);
    // A hard link: both names stand for one file. Replacing by rename moves only the paging name
    // to a new file, while writing in place would show through held as well.
    QVERIFY(::link(QFile::encodeName(paging).constData(), QFile::encodeName(held).constData()) ==
            0);

    QVERIFY(files.writePaging(u"#12.......ET: 7.5\n#7......Jet: 72"_s));
    QCOMPARE(Read(paging), QByteArray("PREFIX_REGULAR_SKYVANE_PAGING #12.......ET: 7.5\n"
                                      "#7......Jet: 72\r\n"));
    QCOMPARE(Read(held), QByteArray("PREFIX_REGULAR_SKYVANE_PAGING a much longer old lead-in\r\n"));

    // A null text still gives a file with the prefix, its space and the line end, and nothing of
    // the longer text before it.
    QVERIFY(files.writePaging(QString()));
    QCOMPARE(Read(paging), QByteArray("PREFIX_REGULAR_SKYVANE_PAGING \r\n"));
    // No temporary file is left behind.
    QStringList names = QDir(m_dir->path()).entryList(QDir::Files);
    // sort() goes by character code, so the capital S comes before h, as the expected list has it;
    // QDir's own order ignores case.
    names.sort();
    QCOMPARE(names, QStringList({u"Skyvane_Page.txt"_s, u"held"_s}));
}

void TestWeatherStationFiles::pagingWithoutFolderFails()
{
    const QString gone = m_dir->filePath(u"gone"_s);
    QVERIFY(!WeatherStationFiles(gone).writePaging(u"x"_s));
    QVERIFY(!QFileInfo::exists(gone));
    QVERIFY(!WeatherStationFiles().writePaging(u"x"_s));
}

// Needs no display: this main makes a QCoreApplication only.
QTEST_GUILESS_MAIN(TestWeatherStationFiles)
#include "tst_weatherstationfiles.moc"
