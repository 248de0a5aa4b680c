// A form built in code: a dialog window made from a FormDesign, with every control
// a named child window, shown modally in a message loop of its own.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/form_design.h"
#include "dialogs/picture_button.h"

namespace ostrel::dialogs {

class Form {
 public:
  // Creates the form, hidden, with all its controls. `owner` may be null.
  // Throws std::runtime_error when a window cannot be made.
  Form(const FormDesign& design, HWND owner);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  HWND Handle() const { return window_.get(); }
  // The named control; throws std::out_of_range for a name the form lacks.
  HWND Control(std::string_view name) const;

  std::wstring Text(std::string_view name) const;
  // A one-line label takes the size of its new text.
  void SetText(std::string_view name, std::wstring_view text);
  void SetCaption(std::wstring_view caption);
  void SetVisible(std::string_view name, bool visible);
  void SetTop(std::string_view name, int top);
  void SetWidth(std::string_view name, int width);
  void SetClientHeight(int height);
  // Takes the control (and any control inside it) out of the Tab order, or puts
  // it back.
  void SetTabStop(std::string_view name, bool tabStop);

  // Runs `handler` when the control is clicked: a button or picture button, or
  // an edit (a mouse click inside it). A failing handler shows its message.
  void OnClick(std::string_view name, std::function<void()> handler);

  // Keeps an object (an open dialog, say) for as long as the form lives.
  template <class T, class... Arguments>
  T& AddComponent(Arguments&&... arguments) {
    auto component = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    components_.push_back(component);
    return *component;
  }

  // Centres the form on the screen, disables the owner, and runs the form's
  // messages until OK (IDOK) or Cancel, Escape or closing (IDCANCEL) ends it.
  // The form is hidden again afterwards; its controls keep their contents.
  int ShowModal();

 private:
  struct ControlEntry {
    const ControlDesign* Design;
    HWND Window;
    int Id;
  };
  struct WindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
  };
  struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
  };
  using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;
  using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditClickProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR data);
  void Detach();
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void RunHandler(int id);

  HFONT FontOf(const FormFont& font);
  void CreateControl(const ControlDesign& design, int id);
  void CreateTooltips();
  void NameControls();
  const ControlEntry& Find(std::string_view name) const;
  void FitLabel(const ControlEntry& control);

  const FormDesign& design_;
  std::map<std::wstring, UniqueFont> fonts_;  // by face and height
  ButtonPictures pictures_;
  std::vector<UniqueBitmap> images_;
  UniqueWindow window_;  // destroyed before the fonts and pictures it uses
  std::vector<ControlEntry> controls_;
  std::map<int, std::function<void()>> clickHandlers_;
  std::vector<std::shared_ptr<void>> components_;
  HWND tooltips_ = nullptr;  // owned by the form's window, which destroys it
  std::wstring tooltipText_;
  int modalResult_ = 0;
};

}  // namespace ostrel::dialogs
