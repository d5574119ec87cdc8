#pragma once
#include <string>

namespace record {

// How the record keeps its journal. WAL's index lives in shared memory, which works only when
// every reader and writer runs on one host; a network file system (school home folders on NFS or
// SMB) takes the rollback journal with SQLite's default locking instead.
enum class Journal { Wal, Rollback };

// The journal for a file system of this statfs type. Network and cluster file systems take the
// rollback journal: NFS, SMB and CIFS (both of its magic numbers), Coda, NCP, AFS (both kinds),
// Ceph, 9P, Lustre, GPFS, OCFS2 and GFS2, and every FUSE file system (sshfs, GlusterFS, s3fs...),
// which statfs cannot tell apart from a local FUSE one: the rollback journal is right on any disk,
// WAL is only quicker.
Journal journalFor(long fileSystemType);
// The journal for a record file, by the file system of its folder; WAL when the folder cannot be
// looked at.
Journal journalOf(const std::string& recordPath);

}  // namespace record
