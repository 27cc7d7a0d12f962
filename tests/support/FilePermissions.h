#pragma once

#include <QString>

// While it lives, the calling thread obeys file permissions even when it runs
// as root (as CI does): without CAP_DAC_OVERRIDE a read-only file or folder
// is read-only to it too. For a user without that capability it changes
// nothing.
class ObeyFilePermissions {
public:
    ObeyFilePermissions();
    ~ObeyFilePermissions();
    ObeyFilePermissions(const ObeyFilePermissions&) = delete;
    ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

private:
    unsigned m_effective = 0;
    bool m_dropped = false;
};

// Takes the write permission from a file or folder; gives it back.
bool MakeReadOnly(const QString& path);
bool MakeWritable(const QString& path);
