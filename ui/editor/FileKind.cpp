/*
 * Classifies a path as missing, regular, other or unknown. On Windows it uses JUCE's file queries;
 * elsewhere it uses one stat call, whose errno separates an absent path from one that cannot be
 * examined.
 */
#include "ui/editor/FileKind.h"

#if JUCE_WINDOWS
FileKind fileKindOf (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return FileKind::missing;
    return file.existsAsFile() ? FileKind::regular : FileKind::other;
}
#else
 #include <cerrno>
 #include <sys/stat.h>

FileKind fileKindOf (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return FileKind::missing;

    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::missing : FileKind::unknown;
    return S_ISREG (info.st_mode) ? FileKind::regular : FileKind::other;
}
#endif
