// The shipped example examples/nvram/default.xml: every record of the default profile's NVRAM
// database with values of a fixed pattern (every field kind, some unions on their second
// alternative), as the workbench core writes it. The test regenerates the file and compares;
// with QUIL_UPDATE_EXAMPLES=1 in the environment it writes the file instead.
#include <QFile>

#include "CWorkbenchTest.h"
#include "testsupport/QuilTestPaths.h"

namespace {

class NvramExampleTest : public CWorkbenchTest {
protected:
    static quint32 Mix(quint32 a, quint32 b, quint32 c)
    {
        quint32 h = 2166136261u;
        for (quint32 v : {a, b, c}) {
            h ^= v;
            h *= 16777619u;
            h ^= h >> 13;
        }
        return h;
    }

    // A value of the field's kind that fits it, chosen by seed.
    static QString Pattern(const QString& type, int size, QUIL_NVNODE node, quint32 seed)
    {
        if (type.startsWith(QLatin1String("enum"))) {
            const int count = QuilCore_NvDb_GetAlternativeCount(node);
            return QString::fromLatin1(QuilCore_NvDb_GetAlternativeName(node, static_cast<int>(seed % count)));
        }
        if (type == QLatin1String("float"))
            return QString::number((static_cast<int>(seed % 4000) - 2000) / 8.0);
        if (type == QLatin1String("double"))
            return QString::number((static_cast<int>(seed % 200000) - 100000) / 1024.0, 'g', 17);
        if (type == QLatin1String("char"))
            return QString(QChar('A' + static_cast<int>(seed % 26)));
        if (type == QLatin1String("string")) {
            const QString text = QString::fromUtf8("QSIM-%1").arg(seed % 100000);
            return text.left(size);
        }
        if (type == QLatin1String("bytes")) {
            QStringList bytes;
            for (int i = 0; i < size; ++i)
                bytes << QString::fromUtf8("%1").arg(Mix(seed, i, 7) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
            return bytes.join(QLatin1Char(' '));
        }
        const bool isSigned = type.startsWith(QLatin1String("int"));
        const quint64 wide = (quint64(seed) << 32) | Mix(seed, 1, 2);
        if (size >= 8)
            return isSigned ? QString::number(static_cast<qint64>(wide)) : QString::number(wide);
        const quint64 range = quint64(1) << (size * 8);
        const quint64 value = wide % range;
        if (isSigned)
            return QString::number(static_cast<qint64>(value) - static_cast<qint64>(range / 2));
        return QString::number(value);
    }

    // Switches every union of the record to its second alternative.
    void SwitchUnions(NvramTreeLid* lid, int rec, QUIL_NVNODE node)
    {
        if (QuilCore_NvDb_GetChildCount(node) > 0 && QuilCore_NvDb_GetAlternativeCount(node) > 1) {
            ASSERT_TRUE(Core().SetFieldValue(QString::fromLatin1(QuilCore_NvDb_GetAlternativeName(node, 1)), node, lid,
                                             rec, nullptr, nullptr));
        }
        for (int i = 0; i < QuilCore_NvDb_GetChildCount(node); ++i)
            SwitchUnions(lid, rec, QuilCore_NvDb_GetChild(node, i));
    }
};

TEST_F(NvramExampleTest, ShippedExampleIsTheDefaultDatabaseWithItsPattern)
{
    ASSERT_NE(ConnectAndLoad(), 0);
    MarkAndReadAll();
    for (NvramTreeCategory* category : *Core().LidTree()) {
        for (NvramTreeLid* lid : category->m_lids) {
            for (int rec = 0; rec < static_cast<int>(lid->m_records.size()); ++rec) {
                if ((lid->m_lidNumber + rec) % 2 == 1)
                    SwitchUnions(lid, rec, QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, rec));
                QList<NvramFieldDesc*> fields;
                QList<int> path;
                Core().CollectFields(&fields, lid, rec, true, &path, nullptr, QString());
                for (int k = 0; k < fields.size(); ++k) {
                    const NvramFieldDesc* field = fields.at(k);
                    QUIL_NVNODE node = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, rec);
                    for (int i : field->m_indexPath)
                        node = QuilCore_NvDb_GetChild(node, i);
                    const QString value = Pattern(field->m_type, field->m_size.toInt(), node,
                                                  Mix(static_cast<quint32>(lid->m_lidNumber), rec, k));
                    EXPECT_TRUE(Core().SetFieldValue(value, node, lid, rec, nullptr, nullptr))
                        << lid->m_name.toStdString() << ' ' << field->m_name.toStdString() << '=' << value.toStdString();
                }
                qDeleteAll(fields);
            }
        }
    }
    const QString generated = TempPath("default.xml");
    ASSERT_TRUE(NvramWorkbenchCore::ExportToFile(&Core(), generated));
    const QString shipped = QString(quiltest::SourceDir()) + "/examples/nvram/default.xml";
    if (qEnvironmentVariableIntValue("QUIL_UPDATE_EXAMPLES") == 1) {
        QFile::remove(shipped);
        ASSERT_TRUE(QFile::copy(generated, shipped));
    }
    EXPECT_EQ(ReadText(generated), ReadText(shipped))
        << "examples/nvram/default.xml is out of date: run this test with QUIL_UPDATE_EXAMPLES=1";
}

}  // namespace
