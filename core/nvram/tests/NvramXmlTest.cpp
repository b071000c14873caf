// NVRAM XML files of the workbench core: the exported layout, round trips of the whole default
// database through files and the target, the checks of the import with their line numbers,
// alternative switches, and exports that never leave a cut file.
#include <ostream>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

#include "CWorkbenchTest.h"

namespace {

class NvramXmlTest : public CWorkbenchTest {
protected:
    bool Import(const QString& path) { return NvramWorkbenchCore::ImportFromFile(&Core(), path); }
    bool Export(const QString& path) { return NvramWorkbenchCore::ExportToFile(&Core(), path); }

    // A second tree on the same target, as a later run would build it.
    std::unique_ptr<NvramWorkbenchCore> FreshCore()
    {
        auto core = std::make_unique<NvramWorkbenchCore>();
        EXPECT_TRUE(core->OpenNvramDb(m_dbStatus));
        EXPECT_NE(core->InitLidTree(), nullptr);
        return core;
    }

    QString LastStatus() const { return m_status.isEmpty() ? QString() : m_status.last(); }

    // Sets a leaf of a record to text through the core, with the marks an edit leaves.
    void Edit(const char* lidName, int recIndex, const QString& field, const QString& value)
    {
        NvramTreeLid* lid = Lid(lidName);
        ASSERT_NE(lid, nullptr);
        ASSERT_EQ(Core().ReadLidRecord(lid, recIndex, false) % NvramWorkbenchCore::kNothingToDo, 0);
        QList<NvramFieldDesc*> fields;
        QList<int> path;
        Core().CollectFields(&fields, lid, recIndex, true, &path, nullptr, QString());
        bool found = false;
        for (const NvramFieldDesc* f : fields) {
            if (f->m_name != field)
                continue;
            QUIL_NVNODE node = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, recIndex);
            for (int i : f->m_indexPath)
                node = QuilCore_NvDb_GetChild(node, i);
            EXPECT_TRUE(Core().SetFieldValue(value, node, lid, recIndex, nullptr, nullptr)) << field.toStdString();
            found = true;
        }
        qDeleteAll(fields);
        EXPECT_TRUE(found) << field.toStdString();
    }
};

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST_F(NvramXmlTest, ExportWithoutMarkedRecordsIsTheEmptyRoot)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    ASSERT_TRUE(Core().ReadAllLidRecords(true));
    QSignalSpy lock(&Core(), &NvramWorkbenchCore::Signal_LockUI);
    const QString path = TempPath("empty.xml");
    ASSERT_TRUE(Export(path));
    EXPECT_EQ(ReadText(path), QString(kDeclaration) + "<NVRamWorkbench Version=\"1.0\"/>\n");
    EXPECT_EQ(lock.count(), 2);
    EXPECT_EQ(m_status.first(), "Exporting " + path + "......");
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(path) + " has been exported\\. \\(\\d+ sec\\.\\)$")
                    .match(LastStatus())
                    .hasMatch())
        << LastStatus().toStdString();
}

TEST_F(NvramXmlTest, ExportLayoutOfMarkedRecords)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    NvramTreeLid* lid = Lid("TEST_PAIR_LID");
    Core().SetRecordMark(lid, 2, true);
    Core().SetRecordMark(lid, 0, true);
    Edit("TEST_PAIR_LID", 2, "second", "-5");
    const QString path = TempPath("pair.xml");
    ASSERT_TRUE(Export(path));
    EXPECT_EQ(ReadText(path), QString(kDeclaration) +
                                  "<NVRamWorkbench Version=\"1.0\">\n"
                                  "\t<NVRamData LID=\"TEST_PAIR_LID\">\n"
                                  "\t\t<Record RecID=\"1\">\n"
                                  "\t\t\t<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"0\"/>\n"
                                  "\t\t\t<Field Name=\"second\" Type=\"int16\" Size=\"2\" Val=\"0\"/>\n"
                                  "\t\t\t<Field Name=\"spare[0]\" Type=\"uint8\" Size=\"1\" Val=\"0\"/>\n"
                                  "\t\t\t<Field Name=\"spare[1]\" Type=\"uint8\" Size=\"1\" Val=\"0\"/>\n"
                                  "\t\t</Record>\n"
                                  "\t\t<Record RecID=\"3\">\n"
                                  "\t\t\t<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"0\"/>\n"
                                  "\t\t\t<Field Name=\"second\" Type=\"int16\" Size=\"2\" Val=\"-5\"/>\n"
                                  "\t\t\t<Field Name=\"spare[0]\" Type=\"uint8\" Size=\"1\" Val=\"0\"/>\n"
                                  "\t\t\t<Field Name=\"spare[1]\" Type=\"uint8\" Size=\"1\" Val=\"0\"/>\n"
                                  "\t\t</Record>\n"
                                  "\t</NVRamData>\n"
                                  "</NVRamWorkbench>\n");
    EXPECT_TRUE(m_status.contains("Exporting TEST_PAIR_LID record 3......"));
}

// Strings with escapes, enumerations, reals, unions and arrays of structures survive a file,
// the target and a second run unchanged.
TEST_F(NvramXmlTest, WholeDatabaseRoundTripsThroughFileAndTarget)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    MarkAndReadAll();
    Edit("NVRAM_EF_SYS_VERSION_INFO_LID", 0, "name", "Lab <\"A&B\">\\x7F");
    Edit("NVRAM_EF_SYS_VERSION_INFO_LID", 0, "key", "01 23 45 67 89 AB CD EF");
    Edit("NVRAM_EF_SYS_VERSION_INFO_LID", 0, "stamp", "-9223372036854775808");
    Edit("NVRAM_EF_SYS_VERSION_INFO_LID", 0, "build_id", "18446744073709551615");
    Edit("NVRAM_EF_SYS_BOOT_STATS_LID", 0, "reset_reason", "PANIC");
    Edit("NVRAM_EF_L1_CRYSTAL_AFCDATA_LID", 0, "slope", "-0.0001234");
    Edit("NVRAM_EF_L1_CRYSTAL_AFCDATA_LID", 0, "inv_slope", "3.141592653589793");
    Edit("NVRAM_EF_EL1_RXPATHLOSS_B3_LID", 0, "route[1].freq.high", "4294967295");
    Edit("NVRAM_EF_EL1_TXPOWER_B3_LID", 1, "pa_mode", "LOW");
    Edit("NVRAM_EF_SYS_CONFIG_LID", 0, "cfg.v1.flags", "3735928559");
    const QString first = TempPath("first.xml");
    ASSERT_TRUE(Export(first));

    // Importing what was just exported changes nothing and keeps the same marks.
    const int marked = NvramWorkbenchCore::MarkedRecordCount();
    ASSERT_TRUE(Import(first)) << LastStatus().toStdString();
    EXPECT_EQ(NvramWorkbenchCore::MarkedRecordCount(), marked);
    for (NvramTreeCategory* category : *Core().LidTree())
        for (NvramTreeLid* lid : category->m_lids)
            EXPECT_FALSE(lid->m_isModified) << lid->m_name.toStdString();

    // A later run: a fresh tree imports the file, writes what differs from the target.
    auto writer = FreshCore();
    ASSERT_TRUE(NvramWorkbenchCore::ImportFromFile(writer.get(), first));
    quilsim::ClearJournal();
    int written = 0;
    ASSERT_TRUE(writer->WriteModifiedLids(&written));
    EXPECT_EQ(written, 6);  // the records edited above, one each
    EXPECT_EQ(static_cast<int>(EntriesOf("QuilCore_NVRAM_Write_r").size()), 6);
    writer.reset();

    // And another reads everything back: the same file.
    auto reader = FreshCore();
    ASSERT_TRUE(NvramWorkbenchCore::ImportFromFile(reader.get(), first));
    ASSERT_TRUE(reader->ReadAllLidRecords(true));
    const QString second = TempPath("second.xml");
    ASSERT_TRUE(NvramWorkbenchCore::ExportToFile(reader.get(), second));
    const QString text = ReadText(first);
    EXPECT_EQ(ReadText(second), text);
    EXPECT_TRUE(text.contains("Name=\"name\" Type=\"string\" Size=\"16\" Val=\"Lab &lt;&quot;A&amp;B&quot;&gt;\\x7F\""))
        << "escaped once for the database, once for XML";
    EXPECT_TRUE(text.contains("Name=\"route[1].freq.high\" Type=\"uint32\" Size=\"4\" Val=\"4294967295\""));
    EXPECT_TRUE(text.contains("Name=\"cfg.v1.flags\" Type=\"uint32\" Size=\"4\" Val=\"3735928559\""));
    EXPECT_TRUE(text.contains("Name=\"reset_reason\" Type=\"enum uint32\" Size=\"4\" Val=\"PANIC\""));
}

TEST_F(NvramXmlTest, ImportMarksOnlyChangedFieldsAndTheirAncestors)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    const QString path = WriteFile("one.xml", "<NVRamWorkbench Version=\"1.0\">\n"
                                              " <NVRamData LID=\"NVRAM_EF_SYS_TEMP_SENSOR_LID\">\n"
                                              "  <Record RecID=\"2\">\n"
                                              "   <Field Name=\"point[0].adc\" Type=\"uint16\" Size=\"2\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[0].celsius\" Type=\"int16\" Size=\"2\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[0].limits.min\" Type=\"int8\" Size=\"1\" Val=\"-40\"/>\n"
                                              "   <Field Name=\"point[0].limits.max\" Type=\"int8\" Size=\"1\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[1].adc\" Type=\"uint16\" Size=\"2\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[1].celsius\" Type=\"int16\" Size=\"2\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[1].limits.min\" Type=\"int8\" Size=\"1\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[1].limits.max\" Type=\"int8\" Size=\"1\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[2].adc\" DT=\"U16\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[2].celsius\" DT=\"S16\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[2].limits.min\" DT=\"S8\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[2].limits.max\" DT=\"S8\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[3].adc\" Type=\"uint16\" Size=\"2\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[3].celsius\" Type=\"int16\" Size=\"2\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[3].limits.min\" Type=\"int8\" Size=\"1\" Val=\"0\"/>\n"
                                              "   <Field Name=\"point[3].limits.max\" Type=\"int8\" Size=\"1\" Val=\"0\"/>\n"
                                              "   <Field Name=\"valid\" Type=\"uint8\" Size=\"1\" Val=\"0\"/>\n"
                                              "  </Record>\n"
                                              " </NVRamData>\n"
                                              "</NVRamWorkbench>\n");
    QSignalSpy importEnd(&Core(), &NvramWorkbenchCore::Signal_ImportEnd);
    ASSERT_TRUE(Import(path)) << LastStatus().toStdString();
    EXPECT_EQ(importEnd.count(), 1);
    NvramTreeLid* lid = Core().FindLid("NVRAM_EF_SYS_TEMP_SENSOR_LID");
    EXPECT_TRUE(lid->m_isModified);
    EXPECT_FALSE(lid->m_records[0]->m_isMarked);
    EXPECT_TRUE(lid->m_records[1]->m_isMarked);
    QUIL_NVLID h = lid->m_lidHandle;
    QUIL_NVNODE root = QuilCore_NvDb_GetRecordRoot(h, 1);
    QUIL_NVNODE point = QuilCore_NvDb_GetChild(root, 0);
    QUIL_NVNODE element = QuilCore_NvDb_GetChild(point, 0);
    QUIL_NVNODE limits = QuilCore_NvDb_GetChild(element, 2);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, root), 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, point), 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, element), 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, limits), 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, QuilCore_NvDb_GetChild(limits, 0)), 1);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, QuilCore_NvDb_GetChild(limits, 1)), 0);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, QuilCore_NvDb_GetChild(element, 0)), 0);
    EXPECT_EQ(QuilCore_NvDb_GetModifiedMark(h, 1, QuilCore_NvDb_GetChild(point, 1)), 0);
    EXPECT_EQ(EntriesOf("QuilCore_NVRAM_Write_r").size(), 0u);  // an import never writes

    int written = 0;
    ASSERT_TRUE(Core().WriteModifiedLids(&written));
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(lid->m_isModified);
}

// Records of one LID may show different alternatives of a union: each record's fields are found
// in that record's own tree.
TEST_F(NvramXmlTest, EachRecordShowsTheAlternativeItsElementNames)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile + "[NvramLid TEST_UNION_LID]\nSize = 8\nRecords = 2\n"
                                                  "Union = cfg, 0, 8\nField = cfg.a.x, uint32, 0\n"
                                                  "Field = cfg.a.y, uint32, 4\nField = cfg.b.p, uint16, 0\n"
                                                  "Field = cfg.b.q, int16, 2\nField = cfg.b.r, int32, 4\n"),
              0);
    const QString path = WriteFile(
        "union.xml",
        "<NVRamWorkbench Version=\"1.0\">\n <NVRamData LID=\"TEST_UNION_LID\">\n"
        "  <Record RecID=\"1\">\n"
        "   <Field Name=\"cfg.a.x\" Type=\"uint32\" Size=\"4\" Val=\"305419896\"/>\n"
        "   <Field Name=\"cfg.a.y\" Type=\"uint32\" Size=\"4\" Val=\"2882400001\"/>\n"
        "  </Record>\n"
        "  <Record RecID=\"2\">\n"
        "   <Field Name=\"cfg.b.p\" Type=\"uint16\" Size=\"2\" Val=\"4660\"/>\n"
        "   <Field Name=\"cfg.b.q\" Type=\"int16\" Size=\"2\" Val=\"-3\"/>\n"
        "   <Field Name=\"cfg.b.r\" Type=\"int32\" Size=\"4\" Val=\"-70000\"/>\n"
        "  </Record>\n"
        " </NVRamData>\n</NVRamWorkbench>\n");
    ASSERT_TRUE(Import(path)) << LastStatus().toStdString();
    EXPECT_EQ(Values("TEST_UNION_LID", 0), QStringList({"cfg.a.x=305419896", "cfg.a.y=2882400001"}));
    EXPECT_EQ(Values("TEST_UNION_LID", 1), QStringList({"cfg.b.p=4660", "cfg.b.q=-3", "cfg.b.r=-70000"}));
}

TEST_F(NvramXmlTest, ImportSwitchesAlternativesTheFileNames)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    auto file = [&](const char* alternative, const char* second) {
        return WriteFile(QString::fromUtf8("cfg-%1.xml").arg(alternative),
                         QByteArray("<NVRamWorkbench Version=\"1.0\"><NVRamData LID=\"NVRAM_EF_SYS_CONFIG_LID\">"
                                    "<Record RecID=\"1\">"
                                    "<Field Name=\"version\" Type=\"uint16\" Size=\"2\" Val=\"2\"/>"
                                    "<Field Name=\"cfg.") +
                             alternative + ".a\" Type=\"int16\" Size=\"2\" Val=\"-7\"/>" + second +
                             "<Field Name=\"band_class\" Type=\"enum uint16\" Size=\"2\" Val=\"BC10\"/>"
                             "</Record></NVRamData></NVRamWorkbench>");
    };
    const QString v2 = file("v2", "<Field Name=\"cfg.v2.b\" Type=\"int16\" Size=\"2\" Val=\"9\"/>"
                                  "<Field Name=\"cfg.v2.table[0]\" Type=\"uint8\" Size=\"1\" Val=\"1\"/>"
                                  "<Field Name=\"cfg.v2.table[1]\" Type=\"uint8\" Size=\"1\" Val=\"2\"/>"
                                  "<Field Name=\"cfg.v2.table[2]\" Type=\"uint8\" Size=\"1\" Val=\"3\"/>"
                                  "<Field Name=\"cfg.v2.table[3]\" Type=\"uint8\" Size=\"1\" Val=\"4\"/>");
    ASSERT_TRUE(Import(v2)) << LastStatus().toStdString();
    EXPECT_EQ(Values("NVRAM_EF_SYS_CONFIG_LID", 0),
              QStringList({"version=2", "cfg.v2.a=-7", "cfg.v2.b=9", "cfg.v2.table[0]=1", "cfg.v2.table[1]=2",
                           "cfg.v2.table[2]=3", "cfg.v2.table[3]=4", "band_class=BC10"}));
    // The same bytes seen through the other alternative.
    ASSERT_TRUE(Import(file("v2", "<Field Name=\"cfg.v2.b\" Type=\"int16\" Size=\"2\" Val=\"9\"/>"
                                  "<Field Name=\"cfg.v2.table[0]\" Type=\"uint8\" Size=\"1\" Val=\"1\"/>"
                                  "<Field Name=\"cfg.v2.table[1]\" Type=\"uint8\" Size=\"1\" Val=\"2\"/>"
                                  "<Field Name=\"cfg.v2.table[2]\" Type=\"uint8\" Size=\"1\" Val=\"3\"/>"
                                  "<Field Name=\"cfg.v2.table[3]\" Type=\"uint8\" Size=\"1\" Val=\"4\"/>")));
    const QString unknown = file("v3", "");
    EXPECT_FALSE(Import(unknown));
    EXPECT_EQ(LastStatus(), "ERROR (line1): Name does not match.");
}

struct SImportErrorCase {
    const char* name;
    const char* body;  // inside the root; TEST_PAIR_LID has 3 records: first uint32, second int16, spare uint8[2]
    const char* status;
};

void PrintTo(const SImportErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

#define PAIR_FIELDS(first)                                                  \
    "<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"" first "\"/>\n" \
    "<Field Name=\"second\" Type=\"int16\" Size=\"2\" Val=\"2\"/>\n"         \
    "<Field Name=\"spare[0]\" Type=\"uint8\" Size=\"1\" Val=\"3\"/>\n"       \
    "<Field Name=\"spare[1]\" Type=\"uint8\" Size=\"1\" Val=\"4\"/>\n"

class NvramXmlImportErrorTest : public NvramXmlTest, public ::testing::WithParamInterface<SImportErrorCase> {};

// Every refusal names the line of the element and comes before anything reaches the target.
TEST_P(NvramXmlImportErrorTest, RefusesWithTheLineNumber)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    const QString path =
        WriteFile("bad.xml",
                  QByteArray("<?xml version=\"1.0\"?>\n<NVRamWorkbench Version=\"1.0\">\n") + GetParam().body);
    QSignalSpy lock(&Core(), &NvramWorkbenchCore::Signal_LockUI);
    QSignalSpy importEnd(&Core(), &NvramWorkbenchCore::Signal_ImportEnd);
    EXPECT_FALSE(Import(path));
    EXPECT_EQ(LastStatus(), QString::fromLatin1(GetParam().status));
    EXPECT_EQ(importEnd.count(), 1);
    ASSERT_EQ(lock.count(), 2);
    EXPECT_FALSE(lock.at(1).at(0).toBool());
    EXPECT_EQ(EntriesOf("QuilCore_NVRAM_Write_r").size(), 0u);
}

std::vector<NvramXmlImportErrorTest::ParamType> CasesOfNvramXmlImportErrorTest()
{
    return {
        SImportErrorCase{"RecordBeforeNVRamData", "<Record RecID=\"1\">\n" PAIR_FIELDS("1") "</Record>\n",
                         "ERROR (line3): Record outside NVRamData."},
        SImportErrorCase{"FieldBeforeNVRamData", "<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"1\"/>\n",
                         "ERROR (line3): Field outside Record."},
        SImportErrorCase{"RecordAfterItsNVRamData",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n" PAIR_FIELDS("1")
                         "</Record>\n</NVRamData>\n<Record RecID=\"2\">\n",
                         "ERROR (line11): Record outside NVRamData."},
        SImportErrorCase{"FieldAfterItsRecord",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n" PAIR_FIELDS("1")
                         "</Record>\n<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"1\"/>\n",
                         "ERROR (line10): Field outside Record."},
        SImportErrorCase{"FieldBeforeRecord",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"1\"/>\n",
                         "ERROR (line4): Field outside Record."},
        SImportErrorCase{"RecIdZero", "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"0\">\n",
                         "ERROR (line4): RecID is invalid."},
        SImportErrorCase{"RecIdBeyondCount", "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"4\">\n",
                         "ERROR (line4): RecID is invalid."},
        SImportErrorCase{"RecIdNotANumber", "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1x\">\n",
                         "ERROR (line4): RecID is invalid."},
        SImportErrorCase{"RecIdMissing", "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record>\n",
                         "ERROR (line4): RecID is invalid."},
        SImportErrorCase{"UnknownLid", "<NVRamData LID=\"NO_SUCH_LID\">\n", "ERROR (line3): incorrect LID."},
        SImportErrorCase{"TooFewAtNextRecord",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"1\"/>\n</Record>\n<Record RecID=\"2\">\n",
                         "ERROR (line7): too few fields."},
        SImportErrorCase{"TooFewAtNextLid",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n</Record>\n</NVRamData>\n"
                         "<NVRamData LID=\"NVRAM_EF_IMEI_IMEISV_LID\">\n",
                         "ERROR (line7): too few fields."},
        SImportErrorCase{"TooFewAtTheEnd",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"1\"/>\n</Record>\n</NVRamData>\n"
                         "</NVRamWorkbench>\n",
                         "ERROR (line9): too few fields."},
        SImportErrorCase{"TooMany",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n" PAIR_FIELDS("1")
                         "<Field Name=\"extra\" Type=\"uint8\" Size=\"1\" Val=\"1\"/>\n",
                         "ERROR (line9): too many fields."},
        SImportErrorCase{"NameMismatch",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"First\" Type=\"uint32\" Size=\"4\" Val=\"1\"/>\n",
                         "ERROR (line5): Name does not match."},
        SImportErrorCase{"TypeMismatch",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"first\" Type=\"int32\" Size=\"4\" Val=\"1\"/>\n",
                         "ERROR (line5): Type does not match."},
        SImportErrorCase{"SizeMismatch",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"first\" Type=\"uint32\" Size=\"2\" Val=\"1\"/>\n",
                         "ERROR (line5): Size does not match."},
        SImportErrorCase{"BitFieldMismatch",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"first\" DT=\"BIT\" Val=\"1\"/>\n",
                         "ERROR (line5): field type does not match."},
        SImportErrorCase{"WidthMismatch",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"first\" DT=\"U16\" Val=\"1\"/>\n",
                         "ERROR (line5): field size does not match."},
        SImportErrorCase{"ValueDoesNotFit",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n" PAIR_FIELDS("4294967296"),
                         "ERROR (line5): Val is invalid."},
        SImportErrorCase{"ValueMissing",
                         "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\">\n"
                         "<Field Name=\"first\" Type=\"uint32\" Size=\"4\"/>\n",
                         "ERROR (line5): Val is invalid."},
        SImportErrorCase{"BrokenXml", "<NVRamData LID=\"TEST_PAIR_LID\">\n<Record RecID=\"1\"\n",
                         "ERROR (line5): Premature end of document."},
        SImportErrorCase{"MismatchedTags", "<NVRamData LID=\"TEST_PAIR_LID\">\n</Record>\n",
                         "ERROR (line4): Opening and ending tag mismatch."}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NvramXmlImportErrorTest,
    ::testing::ValuesIn(CasesOfNvramXmlImportErrorTest()));

TEST_F(NvramXmlTest, RefusedImportKeepsWhatWasSetButWritesNothing)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    const QString path = WriteFile("half.xml", "<NVRamWorkbench Version=\"1.0\">\n<NVRamData LID=\"TEST_PAIR_LID\">\n"
                                               "<Record RecID=\"1\">\n" PAIR_FIELDS("11") "</Record>\n"
                                               "<Record RecID=\"2\">\n" PAIR_FIELDS("-1") "</Record>\n"
                                               "</NVRamData>\n</NVRamWorkbench>\n");
    EXPECT_FALSE(Import(path));
    EXPECT_EQ(LastStatus(), "ERROR (line10): Val is invalid.");
    EXPECT_EQ(Values("TEST_PAIR_LID", 0), QStringList({"first=11", "second=2", "spare[0]=3", "spare[1]=4"}));
    EXPECT_TRUE(Core().FindLid("TEST_PAIR_LID")->m_isModified);
    EXPECT_EQ(EntriesOf("QuilCore_NVRAM_Write_r").size(), 0u);
}

TEST_F(NvramXmlTest, ImportOfWhatIsNotAFile)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    for (const QString& path : {TempPath("missing.xml"), TempPath()}) {
        QSignalSpy lock(&Core(), &NvramWorkbenchCore::Signal_LockUI);
        EXPECT_FALSE(Import(path));
        EXPECT_EQ(LastStatus(), "ERROR: failed to open " + path + ".");
        EXPECT_EQ(lock.count(), 2);
    }
}

TEST_F(NvramXmlTest, FailedExportLeavesThePreviousFileWhole)
{
    ASSERT_NE(ConnectAndLoad(kNvramPhoneProfile), 0);
    const QString path = WriteFile("keep.xml", "previous content\n");
    NvramTreeLid* lid = Lid("TEST_PAIR_LID");
    for (int i = 0; i < 3; ++i)
        Core().SetRecordMark(lid, i, true);
    // The export reads records it has not read yet; the second read fails.
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_NVRAM_Read_r=5@2"));
    EXPECT_FALSE(Export(path));
    EXPECT_EQ(ReadText(path), "previous content\n");
    EXPECT_EQ(QDir(TempPath()).entryList(QDir::Files), QStringList({"keep.xml"}));
    EXPECT_TRUE(m_status.contains("Failed to read TEST_PAIR_LID record 2"));

    // A folder below a file cannot be made: the status names the file and why.
    quilsim::ClearFaults();
    const QString nowhere = path + "/out.xml";
    EXPECT_FALSE(Export(nowhere));
    EXPECT_EQ(LastStatus(), "Failed to open " + nowhere + ". the folder " + path + " cannot be made (Not a directory)");
    EXPECT_EQ(ReadText(path), "previous content\n");

    ASSERT_TRUE(Export(path));
    EXPECT_TRUE(ReadText(path).startsWith(kDeclaration));
    // A folder that is not there yet is made.
    const QString deeper = TempPath("no/such/folder/out.xml");
    ASSERT_TRUE(Export(deeper)) << LastStatus().toStdString();
    EXPECT_TRUE(ReadText(deeper).startsWith(kDeclaration));
}

}  // namespace
