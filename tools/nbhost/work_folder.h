// A scratch folder of one nbhost run (${WORK} in scripts), removed with its
// contents when the run ends.
#pragma once
#include <string>

namespace nbhost {

class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace nbhost
