#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "record/class_data.h"
#include "record/row_reader.h"

namespace classroom {

class Pg;

// Reads the class as the connected role sees it, all in one snapshot: the pupils, their practice
// of the two weeks and the facts the class finds hardest, then every row of the class in order,
// pupil by pupil, handed to rowOf; endOf is told when a pupil's rows are done (also a pupil who has
// none) and may fail the reading by returning why. A role that is not one of the class's teachers
// is refused. Empty on success, otherwise why not, in one line.
struct ClassReading {
  std::function<void(const record::ClassPupil& pupil, const record::RecordRow& row)> rowOf;
  std::function<std::string(record::ClassPupil& pupil)> endOf;
};
std::string readClass(Pg& pg, record::ClassData& data, const ClassReading& reading);

}  // namespace classroom
