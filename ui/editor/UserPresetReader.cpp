#include "ui/editor/UserPresetReader.h"

#include "ui/editor/FileKind.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
UserPresetReader::Result failure (UserPresetOutcome outcome)
{
    UserPresetReader::Result result;
    result.failure = outcome;
    return result;
}

// Appends at most `limit` + 1 bytes of the stream read by `readSome` (which returns the
// count read, 0 at the end, below 0 on an error); false on an error.
template <typename ReadSome>
bool readBounded (juce::MemoryBlock& dest, juce::int64 limit, ReadSome&& readSome)
{
    char chunk[65536];
    juce::int64 total = 0;
    while (total <= limit)
    {
        const auto wanted = (int) juce::jmin ((juce::int64) sizeof (chunk), limit + 1 - total);
        const auto got = readSome (chunk, wanted);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        dest.append (chunk, (size_t) got);
        total += got;
    }
    return true;
}
} // namespace

#if JUCE_WINDOWS
UserPresetReader::Result UserPresetReader::read (const juce::File& file)
{
    switch (fileKindOf (file))
    {
        case FileKind::missing: return failure (UserPresetOutcome::missing);
        case FileKind::other:   return failure (UserPresetOutcome::notAFile);
        case FileKind::unknown: return failure (UserPresetOutcome::unreadable);
        case FileKind::regular: break;
    }
    if (file.getSize() > largestBlockBytes)
        return failure (UserPresetOutcome::tooLarge);

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return failure (UserPresetOutcome::unreadable);

    Result result;
    if (! readBounded (result.bytes, largestBlockBytes, [&] (char* into, int n) { return in.read (into, n); }))
        return failure (UserPresetOutcome::unreadable);
    if (result.bytes.isEmpty())
        return failure (UserPresetOutcome::empty);
    if ((juce::int64) result.bytes.getSize() > largestBlockBytes)
        return failure (UserPresetOutcome::tooLarge);
    return result;
}
#else
UserPresetReader::Result UserPresetReader::read (const juce::File& file)
{
    // Look before opening: opening a pipe for reading waits until someone writes.
    switch (fileKindOf (file))
    {
        case FileKind::missing: return failure (UserPresetOutcome::missing);
        case FileKind::other:   return failure (UserPresetOutcome::notAFile);
        case FileKind::unknown: return failure (UserPresetOutcome::unreadable);
        case FileKind::regular: break;
    }

    // Non-blocking, in case the name was replaced by a pipe since the look above;
    // for a regular file the flag changes nothing.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure (errno == ENOENT ? UserPresetOutcome::missing : UserPresetOutcome::unreadable);

    struct Closer
    {
        int fd;
        ~Closer() { ::close (fd); }
    } closer { fd };

    // What was opened is what counts.
    struct stat info {};
    if (::fstat (fd, &info) != 0)
        return failure (UserPresetOutcome::unreadable);
    if (! S_ISREG (info.st_mode))
        return failure (UserPresetOutcome::notAFile);
    if ((juce::int64) info.st_size > largestBlockBytes)
        return failure (UserPresetOutcome::tooLarge);

    Result result;
    const bool readAll = readBounded (result.bytes, largestBlockBytes, [fd] (char* into, int n)
    {
        for (;;)
        {
            const auto got = ::read (fd, into, (size_t) n);
            if (got >= 0 || errno != EINTR)
                return (int) got;
        }
    });
    if (! readAll)
        return failure (UserPresetOutcome::unreadable);
    // The file may have grown since it was looked at.
    if ((juce::int64) result.bytes.getSize() > largestBlockBytes)
        return failure (UserPresetOutcome::tooLarge);
    if (result.bytes.isEmpty())
        return failure (UserPresetOutcome::empty);
    return result;
}
#endif
