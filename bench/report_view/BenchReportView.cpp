// The GUI thread's share of one RSRP/RSRQ report poll on a page that already shows many rows:
// the request text of the page's model, the answer read back, its rows appended to the report
// table and the events that follow (layout and paint of the view), at 20,000 rows shown against
// the same poll at 100 rows. A poll whose cost grows with the rows shown fails the figure.
#include "support/BenchFigures.h"
#include "support/ReportRows.h"

#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/model/JsonModelPath.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr double kRatioLimit = 1.5;
constexpr int kRowsPerPoll = 10;  // a full report
const QString kTable = QStringLiteral("cmdIf_response_group1_memberProperty_RSRP0");

QJsonObject PageModel()
{
    QFile file(QStringLiteral(QUIL_V7_MODEL));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The report page's binding and result display with the report table of the V7 form.
class CBenchPage : public CAutoBindingDataModelDockWidget {
public:
    CBenchPage() : CAutoBindingDataModelDockWidget(nullptr)
    {
        auto* content = new QWidget(this);
        auto* layout = new QVBoxLayout(content);
        m_table = new QTableWidget(content);
        m_table->setObjectName(kTable);
        layout->addWidget(m_table);
        setWidget(content);
        resize(1000, 700);
    }
    QWidget* GetBindingWidget() override { return widget(); }
    bool IsKeepCurrentValue() override { return false; }
    void RequestDataModel() override { Slot_GetDataModelDone(ToCompactModelText(PageModel())); }
    void DisableControls() override {}
    void EnableControls() override {}
    void Slot_TriggerStopTest() override {}

    QTableWidget* Table() const { return m_table; }
    // What the polling page does with an answer on the GUI thread.
    void Poll(const QByteArray& answerText)
    {
        const std::string request = GetDataModelText();
        benchmark::DoNotOptimize(request.data());
        QJsonObject answer = QJsonDocument::fromJson(answerText).object();
        AppendReportRows(answer);
        SetDataModel(answer);
    }

private:
    QTableWidget* m_table;
};

struct SShownPage {
    std::unique_ptr<CBenchPage> page;
    QByteArray answer;
};

// The pages shown so far by their row counts; they go before the application does.
std::map<int, SShownPage>& Pages()
{
    static std::map<int, SShownPage> pages;
    return pages;
}

// A page shown with `rows` report rows, built once per row count.
SShownPage& PageShowing(int rows)
{
    SShownPage& shown = Pages()[rows];
    if (shown.page)
        return shown;
    shown.page = std::make_unique<CBenchPage>();
    QSignalSpy init(shown.page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
    shown.page->show();
    if (init.isEmpty())
        init.wait(10000);
    const QByteArray first = QJsonDocument(bench::WithReportRows(PageModel(), rows)).toJson(QJsonDocument::Compact);
    shown.page->Poll(first);
    QApplication::processEvents();
    shown.answer = QJsonDocument(bench::WithReportRows(PageModel(), kRowsPerPoll)).toJson(QJsonDocument::Compact);
    return shown;
}

void PollAt(benchmark::State& state, int rows)
{
    SShownPage& shown = PageShowing(rows);
    QTableWidget* table = shown.page->Table();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        shown.page->Poll(shown.answer);
        QApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        // Back to the rows shown before the poll, untimed.
        table->setRowCount(rows);
        QApplication::processEvents();
    }
    state.counters["rows"] = table->rowCount();
}

void BM_PollAt20000Rows(benchmark::State& state)
{
    PollAt(state, 20000);
}

void BM_PollAt3000Rows(benchmark::State& state)
{
    PollAt(state, 3000);
}

void BM_PollAt100Rows(benchmark::State& state)
{
    PollAt(state, 100);
}

BENCHMARK(BM_PollAt100Rows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollAt3000Rows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollAt20000Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The binding's trace lines would be most of what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    std::printf("rows per poll: %d\n", kRowsPerPoll);
    const int code = bench::RunPairedFigures(
        argc, argv,
        {{"ratio poll at 20,000 rows/at 100 rows", "BM_PollAt20000Rows", "BM_PollAt100Rows", kRatioLimit},
         {"ratio poll at 3,000 rows/at 100 rows", "BM_PollAt3000Rows", "BM_PollAt100Rows", kRatioLimit}});
    Pages().clear();
    return code;
}
