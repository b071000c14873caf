#include "testsupport/QuilThreadSpy.h"
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <thread>

Q_DECLARE_METATYPE(std::string)

namespace {

class CEmitter : public QObject {
    Q_OBJECT
signals:
    void Signal_Done(int code, const QString& message, std::string model);
};

// A worker's signals are recorded on the test's thread only, whole and in order, when its event
// loop runs; the test thread's own signal is recorded before emit returns.
TEST(QuilThreadSpyTest, AWorkersSignalsAreRecordedOnTheTestsThread)
{
    qRegisterMetaType<std::string>("std::string");
    CEmitter emitter;
    CThreadSpy spy(&emitter, &CEmitter::Signal_Done);
    emit emitter.Signal_Done(-1, QString::fromUtf8("here"), "own");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), -1);

    constexpr int kCalls = 500;
    std::thread worker([&] {
        for (int i = 0; i < kCalls; ++i)
            emit emitter.Signal_Done(i, QString::number(i), std::to_string(i));
    });
    worker.join();
    // Nothing was written into the spy from the worker's thread.
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(QuilWaitFor([&] { return spy.count() == kCalls + 1; }));
    for (int i = 0; i < kCalls; ++i) {
        const QList<QVariant>& call = spy.at(i + 1);
        ASSERT_EQ(call.size(), 3);
        EXPECT_EQ(call.at(0).toInt(), i);
        EXPECT_EQ(call.at(1).toString(), QString::number(i));
        EXPECT_EQ(call.at(2).value<std::string>(), std::to_string(i));
    }
}

}  // namespace

#include "QuilThreadSpyTest.moc"
