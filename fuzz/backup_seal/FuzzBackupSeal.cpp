// The closing-mark check of whole-handset back-ups: the input as a back-up file's text, then the
// input as the items of a back-up sealed around it (which must read whole) and that sealed text
// cut at a point the input's size picks (which must never read whole).
#include "common/BackupSeal.h"

#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CheckBackupSeal(input);

    QByteArray sealed = BackupOpeningText() + input;
    if (!sealed.endsWith('\n'))
        sealed += '\n';
    sealed += BackupClosingText(int(size % 1000), QCryptographicHash::hash(sealed, QCryptographicHash::Sha256));
    if (CheckBackupSeal(sealed) != EBackupSeal::Whole)
        __builtin_trap();
    const int cut = int(size % std::size_t(sealed.size()));
    if (CheckBackupSeal(sealed.left(cut)) == EBackupSeal::Whole)
        __builtin_trap();
    return 0;
}
