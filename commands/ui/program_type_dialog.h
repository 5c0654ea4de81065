// The program type dialog (template 113), shown when every way of starting
// a program failed: the user says which kind of program it is.
#pragma once

#include <QDialog>

#include <string_view>

class QButtonGroup;

namespace vyx {

struct ProgramTypeChoice;

class ProgramTypeDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOkButton = 15000;
  static constexpr int kCancelButton = 15001;
  static constexpr int kProgramName = 15013;
  static constexpr int kHelpPanel = 113;
  // Radio buttons and the kind code and session type each stands for.
  struct Kind {
    int id;
    int32_t kind;
    int32_t session_type;
    const char* text;
  };
  static constexpr Kind kKinds[] = {
      {15002, 1, 1, "Text program, full screen"}, {15003, 2, 2, "Text program in a window"},
      {15007, 3, 3, "Window program"},            {15005, 999, 4, "DOS program, full screen"},
      {15006, 999, 7, "DOS program in a window"}, {15009, 4096, 7, "Windows program"},
      {15010, 4096, 7, "Windows program (common session)"},
  };

  ProgramTypeDialog(std::string_view program, QWidget& owner);

  // The checked kind (15003 until the user chooses another).
  ProgramTypeChoice Choice() const;

 private:
  QButtonGroup* group_ = nullptr;
};

}  // namespace vyx
