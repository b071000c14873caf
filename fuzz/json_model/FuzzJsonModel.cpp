// Feeds arbitrary bytes to the page data-model reader and, when they read as a model, binds a
// page whose form is made from the model's own member paths: each member gets the widget its
// kind asks for (every few members a wrong one), caption labels, and a table per table group.
// Then the page packages a request, takes the model back as a result, appends report rows,
// and every publisher is changed so that relevance runs; the checker runs over the model too.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "fuzz/FuzzQuietLog.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/IJsonModel.h"
#include "framework/model/JsonModelPath.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Enough for every shipped model; larger inputs only slow the search down.
constexpr std::size_t kMaxInputSize = 256 * 1024;
constexpr int kMaxMembers = 96;

class CFuzzPage : public CAutoBindingDataModelDockWidget {
public:
    explicit CFuzzPage(bool isCalData) : CAutoBindingDataModelDockWidget(nullptr), m_isCalData(isCalData)
    {
        setWidget(new QWidget(this));
        new QVBoxLayout(widget());
    }
    QWidget* GetBindingWidget() override { return this; }
    bool IsKeepCurrentValue() override { return m_isCalData; }
    // The model is handed over by the caller once the page is shown.
    void RequestDataModel() override {}
    void DisableControls() override {}
    void EnableControls() override {}
    void Slot_TriggerStopTest() override {}
    QJsonObject Model() const { return DataModel(); }

    void Add(QWidget* widget, const QString& path)
    {
        widget->setObjectName(QString(path).replace(QLatin1Char('.'), QLatin1Char('_')));
        static_cast<QVBoxLayout*>(this->widget()->layout())->addWidget(widget);
    }

private:
    bool m_isCalData;
};

QWidget* WidgetForKind(const QString& dataType, int ordinal)
{
    // Every fifth member gets a widget its kind does not ask for.
    const bool wrong = ordinal % 5 == 4;
    if (dataType == QLatin1String("list"))
        return wrong ? static_cast<QWidget*>(new QSpinBox) : new QComboBox;
    if (dataType == QLatin1String("range"))
        return wrong ? static_cast<QWidget*>(new QLabel) : new QSpinBox;
    if (dataType == QLatin1String("pointRange"))
        return wrong ? static_cast<QWidget*>(new QCheckBox) : new QDoubleSpinBox;
    if (dataType == QLatin1String("boolean"))
        return wrong ? static_cast<QWidget*>(new QComboBox) : new QCheckBox;
    if (dataType == QLatin1String("label"))
        return wrong ? static_cast<QWidget*>(new QDoubleSpinBox) : new QLabel;
    return new QLineEdit;
}

// One widget per member of every group, named after its path, plus captions and tables.
void BuildForm(CFuzzPage& page, const QJsonObject& model, const QString& interfaceName)
{
    int ordinal = 0;
    const QJsonObject parts = model.value(interfaceName).toObject();
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        const QJsonObject groups = part.value().toObject();
        for (auto group = groups.begin(); group != groups.end(); ++group) {
            const QJsonObject groupObject = group.value().toObject();
            const QString groupPath = interfaceName + QLatin1Char('.') + part.key() + QLatin1Char('.') + group.key();
            const int groupType = groupObject.value(QStringLiteral("groupType")).toInt();
            const QJsonObject members = groupObject.value(QStringLiteral("memberProperty")).toObject();
            bool tableMade = false;
            for (auto member = members.begin(); member != members.end() && ordinal < kMaxMembers; ++member, ++ordinal) {
                const QString path = groupPath + QStringLiteral(".memberProperty.") + member.key();
                if (groupType == 2 || groupType == 3) {
                    if (!tableMade)
                        page.Add(ordinal % 7 == 6 ? static_cast<QWidget*>(new QLabel) : new QTableWidget, path);
                    tableMade = true;
                    continue;
                }
                const QString dataType = member.value()
                                             .toObject()
                                             .value(QStringLiteral("trait"))
                                             .toObject()
                                             .value(QStringLiteral("dataType"))
                                             .toString();
                page.Add(WidgetForKind(dataType, ordinal), path);
                if (ordinal % 3 == 0)
                    page.Add(ordinal % 2 ? static_cast<QWidget*>(new QGroupBox) : new QLabel,
                             path + QStringLiteral(".caption"));
            }
        }
    }
}

// Changes every widget as a user would, so that publishers drive their subscribers and the
// range checks run.
void Poke(CFuzzPage& page)
{
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            box->setCurrentIndex(box->count() - 1);
            box->setCurrentIndex(0);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->toggle();
            box->toggle();
        } else if (auto* box = qobject_cast<QSpinBox*>(widget)) {
            box->setValue(box->maximum());
            emit box->editingFinished();
            box->setValue(box->minimum());
            emit box->editingFinished();
        } else if (auto* box = qobject_cast<QDoubleSpinBox*>(widget)) {
            box->setValue(box->maximum());
            emit box->editingFinished();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget);
                   edit && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) {
            edit->setText(QStringLiteral("FF"));
            edit->setText(QStringLiteral("7"));
        }
    }
}

QApplication* StartApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_json_model";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    // Binding logs every step; the search needs none of it.
    FuzzQuietLog();
    CMessageBoxMan::SetInteractionHook([](const SMessageBoxRecord&) { return int(QMessageBox::Close); });
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QApplication* app = StartApplication();
    (void)app;
    if (size > kMaxInputSize)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));

    // Qt 5.15's JSON reader leaks the values a repeated key replaces: such a model stops here,
    // as the model checker stops at it.
    if (!DuplicateJsonKeys(bytes).isEmpty())
        return 0;
    // The text is read where it lies: no disk per run.
    IJsonModel reader;
    QJsonObject model;
    if (!reader.ReadDataModelText(bytes, QStringLiteral("model.json"), model))
        return 0;
    LintDataModel(model);

    const bool isCalData = model.contains(QStringLiteral("calDataIf")) && !model.contains(QStringLiteral("cmdIf"));
    const QString interfaceName = isCalData ? QStringLiteral("calDataIf") : QStringLiteral("cmdIf");
    {
        CFuzzPage page(isCalData);
        BuildForm(page, model, interfaceName);
        page.show();
        page.Slot_GetDataModelDone(ToCompactModelText(model));
        page.PackageMemberValue();
        Poke(page);
        page.UpdateWidget(model);
        page.AppendWidget(model);
        page.CheckDateModelIntegrity(model);

        // The command builders' list positions, over every packaged value.
        QJsonObject packaged = page.Model();
        const QJsonObject parts = packaged.value(interfaceName).toObject();
        for (auto part = parts.begin(); part != parts.end(); ++part) {
            const QJsonObject groups = part.value().toObject();
            for (auto group = groups.begin(); group != groups.end(); ++group) {
                const QJsonObject values = group.value().toObject().value(QStringLiteral("memberValue")).toObject();
                for (auto value = values.begin(); value != values.end(); ++value)
                    GetUiIndexByMemberValue(packaged,
                                            interfaceName + QLatin1Char('.') + part.key() + QLatin1Char('.')
                                                + group.key() + QStringLiteral(".memberValue.") + value.key(),
                                            !isCalData);
            }
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
