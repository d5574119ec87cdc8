#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "record/db.h"

namespace classroom {

// One row of the record as the server takes it: the row's id, then its columns as text in the
// server's order (empty optional: NULL).
struct LocalRow {
  std::int64_t id = 0;
  std::int64_t atMs = 0;
  std::vector<std::pair<bool, std::string>> columns;  // {null, text}
  std::string digest;                                 // rowDigest() of the time and columns
};

// The record's rows read through a connection of its own that writes nothing.
class LocalRows {
 public:
  // Empty when it could be opened; otherwise why not.
  std::string open(const std::string& recordPath);
  bool isOpen() const { return db_ != nullptr; }
  // The record file's own id, which it keeps for the server.
  const std::string& recordId() const { return recordId_; }
  // Up to `most` rows after row `after`, in the order of their ids, leaving out those the server
  // would refuse (a time before 1970 or from 2200 on, a kind or a number no game writes);
  // `last` is the id of the last row read, sent or left out. False when the read failed.
  bool after(std::int64_t after, int most, std::vector<LocalRow>& rows, std::int64_t& last);
  const std::string& error() const { return error_; }

 private:
  record::Db db_;
  record::Statement read_;
  std::string recordId_;
  std::string error_;
};

// Text with every byte that is not part of valid UTF-8 replaced by U+FFFD, as the server takes it.
std::string validUtf8(std::string_view text);

}  // namespace classroom
