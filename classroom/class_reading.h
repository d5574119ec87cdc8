#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "record/row_reader.h"
#include "report/class_data.h"

namespace classroom {

class Pg;

// Reads the class as the connected role sees it, all in one snapshot: the pupils, their practice
// of the two weeks and the facts the class finds hardest, then every row of the class, pupil by
// pupil in the order of names, each pupil's rows in the order of time. The rows are read in a few
// slices of pupils side by side, each on a connection of its own to the same server and on a
// thread of its own, and each slice's rows go to the reading that readingOf gave for it: rowOf
// with each row, endOf when a pupil's rows are done (also a pupil who has none), which may fail the
// reading by returning why. A role that is not one of the class's teachers is refused before any
// row is read. The class is the one asked for among the teacher's classes, or with `asked` empty
// the teacher's only class. Each statement ends within seconds, also on a server that stops
// answering. Empty on success, otherwise why not, in one line.
struct ClassReading {
  std::function<void(const report::ClassPupil& pupil, const record::RecordRow& row)> rowOf;
  std::function<std::string(report::ClassPupil& pupil)> endOf;
};
std::string readClass(Pg& pg, const std::string& server, const std::string& asked,
                      report::ClassData& data,
                      const std::function<ClassReading(std::size_t slice)>& readingOf);

}  // namespace classroom
