#pragma once
// The controls a form can hold. Each control registers with its form when it
// is constructed (as a member of the form class) and gets its window, timer
// or picture when the form loads.

#include "runtime/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

protected:
    explicit Control(Form& parent, Int16 tabIndex = 0);
    Form& parent() const { return parent_; }

private:
    friend class Form;
    // Called by the form once its window exists.
    virtual void create(HWND /*formWindow*/) {}
    // Drawn over what the form's Paint event drew (labels).
    virtual void paintOver(HDC /*dc*/) const {}
    // Focus and keyboard: only buttons take the focus.
    virtual HWND focusWindow() const { return nullptr; }
    virtual void click() {}
    virtual void onTimer(UINT_PTR /*timerId*/) {}
    virtual void onDrawItem(const DRAWITEMSTRUCT& /*item*/) const {}

    Form& parent_;
    Int16 tabIndex_;
};

struct TimerDesign {
    Int32 interval = 0;  // milliseconds; 0 never fires
    bool enabled = true;
};

// Raises its Timer event at each interval while enabled; the event runs only
// while the program waits in the event loop or yields.
class Timer : public Control {
public:
    Timer(Form& parent, TimerDesign design, std::function<void()> onTimer);
    ~Timer() override { stop(); }
    Int32 Interval() const { return design_.interval; }
    void Interval(Int32 milliseconds);
    bool Enabled() const { return design_.enabled; }
    void Enabled(bool enabled);

private:
    void create(HWND formWindow) override;
    void onTimer(UINT_PTR timerId) override;
    void restart();
    void stop();

    TimerDesign design_;
    std::function<void()> event_;
    HWND formWindow_ = nullptr;
    UINT_PTR timerId_;
};

// A hidden image control: a store for one picture, loaded from the
// executable's resources when the form loads.
class Image : public Control {
public:
    Image(Form& parent, int pictureResource);
    const forms::Picture& Picture() const { return picture_; }

private:
    void create(HWND formWindow) override;
    int pictureResource_;
    forms::Picture picture_;
};

struct PictureBoxDesign {
    int pictureResource = 0;
    float left = 0;
    float top = 0;
    float width = 0;   // twips, as designed
    float height = 0;
};

// A hidden, borderless picture box: holds a picture; with AutoSize on it
// takes its picture's size at once.
class PictureBox : public Control {
public:
    PictureBox(Form& parent, PictureBoxDesign design, Int16 tabIndex);
    const forms::Picture& Picture() const { return picture_; }
    bool AutoSize() const { return autoSize_; }
    void AutoSize(bool on);
    float Width() const { return width_; }
    float Height() const { return height_; }

private:
    void create(HWND formWindow) override;
    PictureBoxDesign design_;
    forms::Picture picture_;
    bool autoSize_ = false;
    float width_;
    float height_;
};

struct CommandButtonDesign {
    std::wstring caption;
    float left = 0;
    float top = 0;
    float width = 1215;
    float height = 495;
    // Graphical style: the face shows backColor.
    bool graphical = false;
    Color backColor = 0x00C0C0C0;
};

// A push button in the platform's default font; Click runs on a mouse click,
// on Space, and on Enter while it has the focus.
class CommandButton : public Control {
public:
    CommandButton(Form& parent, CommandButtonDesign design, Int16 tabIndex, std::function<void()> onClick);
    HWND hWnd() const { return button_.get(); }

private:
    void create(HWND formWindow) override;
    HWND focusWindow() const override { return button_.get(); }
    void click() override;
    void onDrawItem(const DRAWITEMSTRUCT& item) const override;

    CommandButtonDesign design_;
    std::function<void()> event_;
    UniqueWindow button_;
    UniqueBrush face_;
};

struct FontDesign {
    std::wstring name = L"MS Sans Serif";
    float size = 8.25f;  // points
    bool italic = false;
    int weight = 400;
    bool underline = false;
    bool strikethrough = false;
    int charset = 0;
};

struct LabelDesign {
    std::wstring caption;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    FontDesign font;
    Color foreColor = 0;
    bool transparent = false;  // else filled with backColor
    Color backColor = 0x00C0C0C0;
};

// A windowless label, drawn over what the form's Paint event drew; its text
// is left-aligned and wraps at word boundaries.
class Label : public Control {
public:
    Label(Form& parent, LabelDesign design, Int16 tabIndex);
    const std::wstring& Caption() const { return design_.caption; }

private:
    void create(HWND formWindow) override;
    void paintOver(HDC dc) const override;
    LabelDesign design_;
    UniqueFont font_;
};

// Controls of one kind indexed from 0; an index outside raises
// "Subscript out of range".
template <typename ControlType>
class ControlArray {
public:
    template <typename MakeItem>
    ControlArray(int count, MakeItem makeItem) {
        items_.reserve(count);
        for (int index = 0; index < count; ++index) items_.push_back(makeItem(index));
    }
    ControlType& operator()(Int16 index) const {
        if (index.value() < 0 || index.value() >= static_cast<int>(items_.size()))
            errors::raise(errors::IndexOutOfRange);
        return *items_[index.value()];
    }
    int count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<std::unique_ptr<ControlType>> items_;
};

}  // namespace forms
