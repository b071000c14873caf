#include "ZvbTestSupport.h"

#include "wlan/platform/CZvbNamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ZvbNamedMutexTest : public CZvbTest
{
};

TEST_F(ZvbNamedMutexTest, ANameIsHeldAcrossProcessesAndFreedWhenItsHolderDies)
{
    const std::string file = CZvbNamedMutex::LockFileOf("ZVB_TEST_DIES");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other process: takes the lock file and ends without letting go.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0600);
        ::flock(fd, LOCK_EX);
        char c = 'r';
        [[maybe_unused]] ssize_t w = ::write(ready[1], &c, 1);
        [[maybe_unused]] ssize_t r = ::read(go[0], &c, 1);
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const int probe = ::open(file.c_str(), O_RDWR);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0) << "the other process holds the name";
    ::close(probe);
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    CZvbNamedMutex mutex("ZVB_TEST_DIES");
    mutex.Lock();  // would hang if the dead holder's lock had stayed
    mutex.Lock();  // the holding thread may take it again
    mutex.Unlock();
    const int other = ::open(file.c_str(), O_RDWR);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "held while the thread holds it";
    mutex.Unlock();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "free after the last unlock";
    ::close(other);
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}

}  // namespace
