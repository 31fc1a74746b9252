#pragma once

#include <QString>

// Keeps every other running copy of the designer from rewriting the temporary bitmap while this copy
// holds it: from its write until its picture has been read back (by the output image, or by the
// engine when it places it). All copies of one user share the one "xyz.bmp" in the cache folder; the
// hold is an advisory lock (flock) on "xyz.bmp.lock" beside it, which the system lets go when its
// holder ends, however it ends.
//
// Never held across a dialog: each hold covers only steps that run straight through, so another
// copy waits a few milliseconds at most. A copy that still holds it after some seconds is taken to be
// hung, and the output ends with "Cannot create file <temporary bitmap>", as for a temporary bitmap
// that another program holds. A file system without locks (an NFS cache folder without its lock
// service) gives no hold at all, and the outputs go on as they would with a single copy.
class TemporaryBitmapLock {
public:
    explicit TemporaryBitmapLock(const QString &bitmapPath);
    ~TemporaryBitmapLock();
    TemporaryBitmapLock(const TemporaryBitmapLock &) = delete;
    TemporaryBitmapLock &operator=(const TemporaryBitmapLock &) = delete;

private:
    int m_fd = -1;
};
