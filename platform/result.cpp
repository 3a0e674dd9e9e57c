/*
 * Turns errno values into the causes a Result carries, and builds the Result of a failed system
 * call, whose reason joins the call, the file's last name and the system's text for the error.
 */
#include "platform/result.h"

#include <cerrno>
#include <cstring>

namespace platform {

// Several errno values share one cause: EACCES and EPERM both read as NotAllowed, ENOSPC and
// EDQUOT as DiskFull, EBUSY and ETXTBSY as Busy; any value not listed is Other.
Cause CauseOf(int error) {
    switch (error) {
        case ENOENT:
            return Cause::Missing;
        case EACCES:
        case EPERM:
            return Cause::NotAllowed;
        case ENOSPC:
        case EDQUOT:
            return Cause::DiskFull;
        case EROFS:
            return Cause::ReadOnlyDisk;
        case EISDIR:
            return Cause::FolderInTheWay;
        case ENOTDIR:
            return Cause::FileInTheWay;
        // ENOTEMPTY, which rename gives when the target is a folder with content, counts as a
        // folder in the way, like EISDIR.
        case ENOTEMPTY:
            return Cause::FolderInTheWay;
        case ELOOP:
            return Cause::LinkLoop;
        case EEXIST:
            return Cause::NameTaken;
        case EIO:
            return Cause::DiskError;
        case ENAMETOOLONG:
            return Cause::NameTooLong;
        case EBUSY:
        case ETXTBSY:
            return Cause::Busy;
        case EMFILE:
        case ENFILE:
            return Cause::TooManyOpen;
        default:
            return Cause::Other;
    }
}

Result Result::SystemError(std::string_view call, const std::filesystem::path& file, int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    // Both the reason and the subject name only the file's last component, never its folders; the
    // reason is never empty, so the Result is always a failure.
    return Failure(std::string(call) + " " + file.filename().string() + ": " + text, CauseOf(error),
                   file.filename().string());
}

}  // namespace platform
