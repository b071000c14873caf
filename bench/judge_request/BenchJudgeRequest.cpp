// A console request judged the one way a tool judges it (the file's values laid over the page's
// model, completed for the page's form, every value held to what its box takes, the decimals as
// the boxes hold them), on the LTE PUSCH TX V7 page as the LTE core serves it on the example V7
// handset, grown to about 45, 200 and 800 members by copies of its request groups (each copy's
// links its own, its boxes on the form). The changed request sets two carriers and the second
// carrier's band in every copy; the baseline is the empty request, a fresh page's Start, of the
// same model. The judgement meets each member's links once, so the ratio stays flat as the model
// grows: a figure per size.
#include "support/BenchFigures.h"
#include "support/ExampleHandset.h"

#include <cstdio>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Controller/CLteBenchCore.h"
#include "framework/check/PageForm.h"
#include "framework/model/RequestValueCheck.h"
#include "testsupport/QuilTestPaths.h"

namespace {

constexpr double kRatioLimit = 1.2;
// Runs of each side per pair: a side of a pair then lasts long enough that another program's
// moment on the CPU meets both sides alike.
constexpr int kRounds = 4;
const int kSizes[] = {45, 200, 800};

struct SPage {
    QJsonObject model;
    request_check::SPageForm form;
    QJsonObject changed;  // the request file of the changed values
    int members = 0;
};

int MemberCount(const QJsonObject& model)
{
    int members = 0;
    for (const QJsonValue& part : model.value(QStringLiteral("cmdIf")).toObject())
        for (const QJsonValue& group : part.toObject()) {
            const QJsonObject properties = group.toObject().value(QStringLiteral("memberProperty")).toObject();
            for (const QJsonValue& property : properties)
                members += property.isObject() ? 1 : 0;
        }
    return members;
}

// A group's name in the copy: "group3" of copy 2 is "group3c2".
QString Renamed(QString text, int copy)
{
    static const QRegularExpression group(QStringLiteral("\\bgroup(\\d+)\\b"));
    return text.replace(group, QStringLiteral("group\\1c%1").arg(copy));
}

// The page's model and form with copies of its request groups until it has `size` members.
SPage Grown(const QJsonObject& model, const request_check::SPageForm& form, int size)
{
    SPage page{model, form, {}, MemberCount(model)};
    const QJsonObject request = model.value(QStringLiteral("cmdIf")).toObject().value(QStringLiteral("request")).toObject();
    const QString requestText = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
    QJsonObject iface = page.model.value(QStringLiteral("cmdIf")).toObject();
    QJsonObject grown = request;
    QJsonObject changedGroups{{QStringLiteral("group1"), QJsonObject{{QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("txCCNum"), QStringLiteral("2")}}}}},
                              {QStringLiteral("group3"), QJsonObject{{QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("band"), QStringLiteral("3")}}}}}};
    for (int copy = 1; page.members < size; ++copy) {
        const QJsonObject groups = QJsonDocument::fromJson(Renamed(requestText, copy).toUtf8()).object();
        for (auto g = groups.begin(); g != groups.end() && page.members < size; ++g) {
            grown.insert(g.key(), g.value());
            page.members += int(g.value().toObject().value(QStringLiteral("memberProperty")).toObject().size());
        }
        changedGroups.insert(Renamed(QStringLiteral("group1"), copy), changedGroups.value(QStringLiteral("group1")));
        changedGroups.insert(Renamed(QStringLiteral("group3"), copy), changedGroups.value(QStringLiteral("group3")));
        const auto copied = [copy](const QSet<QString>& paths) {
            QSet<QString> all = paths;
            for (const QString& path : paths)
                all.insert(Renamed(path, copy));
            return all;
        };
        page.form.boxes = copied(page.form.boxes);
        page.form.selectors = copied(page.form.selectors);
        page.form.formDisabled = copied(page.form.formDisabled);
        page.form.tables = copied(page.form.tables);
        for (auto it = form.unboundTexts.begin(); it != form.unboundTexts.end(); ++it)
            page.form.unboundTexts.insert(Renamed(it.key(), copy), it.value());
        for (auto it = form.decimals.begin(); it != form.decimals.end(); ++it)
            page.form.decimals.insert(Renamed(it.key(), copy), it.value());
        for (auto it = form.stackPages.begin(); it != form.stackPages.end(); ++it)
            page.form.stackPages.insert(Renamed(it.key(), copy), {Renamed(it->selector, copy), it->index, it->shownWith});
    }
    // Only groups the grown model has take values.
    for (auto g = changedGroups.begin(); g != changedGroups.end();)
        g = grown.contains(g.key()) ? g + 1 : changedGroups.erase(g);
    iface.insert(QStringLiteral("request"), grown);
    page.model.insert(QStringLiteral("cmdIf"), iface);
    page.changed = QJsonObject{{QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("request"), changedGroups}}}};
    return page;
}

// The one way a console tool builds and judges a page's request from a request file.
QString Judged(const SPage& page, const QJsonObject& file, QJsonObject* sent)
{
    const QJsonObject person = request_check::ValuesSetByPerson(file, request_check::FreshRequest(page.model, page.form));
    QString refusal;
    const QJsonObject laid = request_check::ValuesOverModel(page.model, person, &refusal);
    if (!refusal.isEmpty())
        return refusal;
    const QJsonObject completed = request_check::CompletedRequest(laid, page.form, request_check::ECompletion::WithData);
    refusal = request_check::FirstUnreadableValue(completed, page.form, person);
    *sent = request_check::HeldByBoxes(completed, page.form);
    return refusal;
}

std::vector<SPage>& Pages()
{
    static std::vector<SPage> pages;
    return pages;
}

void Judge(benchmark::State& state, bool changed)
{
    const SPage& page = Pages().at(std::size_t(state.range(0)));
    const QJsonObject file = changed ? page.changed : QJsonObject{{QStringLiteral("cmdIf"), QJsonObject()}};
    for (auto _ : state) {
        QJsonObject sent;
        benchmark::DoNotOptimize(Judged(page, file, &sent));
        benchmark::DoNotOptimize(sent);
    }
    state.counters["members"] = page.members;
}

void BM_Changed(benchmark::State& state)
{
    Judge(state, true);
}

void BM_Fresh(benchmark::State& state)
{
    Judge(state, false);
}

BENCHMARK(BM_Fresh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Changed)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The page's model as the LTE core serves it on the example V7 handset.
bool ServedModel(QJsonObject* model)
{
    if (!bench::ConnectExampleHandset("lte-v7"))
        return false;
    QString pageName;
    for (const auto& entry : CLteBenchCore::PageClassNames())
        if (entry.first == QLatin1String("CLtePuschTxDockWidgetV7"))
            pageName = entry.second;
    *model = QJsonDocument::fromJson(QByteArray::fromStdString(CLteBenchCore::GetInstance()->GetDataModel(pageName))).object();
    return !model->isEmpty();
}

bool ReadForm(request_check::SPageForm* form)
{
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + QStringLiteral("/plugins/lte_radio_bench/View/Tx/LtePuschTxDockWidgetV7.ui"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QList<page_form::SFormWidget> widgets;
    QString rules;
    QString error;
    if (!page_form::ReadFormWidgets(&file, file.fileName(), &widgets, &rules, &error))
        return false;
    *form = page_form::BoxesOf(widgets, rules);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("QUIL_CONFIG_DIR", dir.path().toUtf8());
    QJsonObject model;
    request_check::SPageForm form;
    if (!ServedModel(&model) || !ReadForm(&form)) {
        std::fprintf(stderr, "no model or form of the LTE PUSCH TX V7 page\n");
        return 2;
    }
    std::vector<bench::SPairedFigure> figures;
    static std::vector<std::string> names;
    for (const int size : kSizes) {
        Pages().push_back(Grown(model, form, size));
        const SPage& page = Pages().back();
        QJsonObject sent;
        for (const QJsonObject& file : {page.changed, QJsonObject{{QStringLiteral("cmdIf"), QJsonObject()}}}) {
            const QString refusal = Judged(page, file, &sent);
            if (!refusal.isEmpty()) {
                std::fprintf(stderr, "the request of %d members is refused: %s\n", page.members, qPrintable(refusal));
                return 2;
            }
        }
        std::printf("model %zu: %d members\n", Pages().size() - 1, page.members);
    }
    names.reserve(3 * std::size(kSizes));
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        names.push_back("the changed request over the fresh one, " + std::to_string(Pages().at(i).members) + " members");
        names.push_back("BM_Changed/" + std::to_string(i));
        names.push_back("BM_Fresh/" + std::to_string(i));
    }
    for (std::size_t i = 0; i < std::size(kSizes); ++i)
        figures.push_back({names.at(3 * i).c_str(), names.at(3 * i + 1).c_str(), names.at(3 * i + 2).c_str(), kRatioLimit, 0, kRounds});
    return bench::RunPairedFigures(argc, argv, figures);
}
