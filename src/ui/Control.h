// Common ground of every visible form-kit control: name and index, placement in window coordinates, anchoring, font and its per-control handlers.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <climits>
#include <functional>

class QWidget;
class QKeyEvent;
class QMouseEvent;
class Form;

namespace ui {

// Anchoring to the window's edges: an anchored control keeps its distance to that edge when
// its container grows; anchored to two opposite edges it stretches.
enum Anchor : unsigned { AnchorNone = 0, AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
using Anchors = unsigned;

// The index of a control that is not a control-array element.
inline constexpr int kNoIndex = INT_MIN;

// "System" at size 0: the application's default face at this pixel size.
inline constexpr int kDefaultTextSize = 13;

// A caption that does not fit its box is drawn smaller, but never below this size.
inline constexpr int kSmallestTextSize = 7;

// The font a face name and pixel size stand for ("System", "Tahoma" and "" are the default
// sans face, "Courier" and "Courier New" the system's monospace face; size 0 is the default).
QFont fontFor(const QString& face, int pixelSize, bool bold = false, bool italic = false, bool underline = false);

}  // namespace ui

class Control {
public:
  explicit Control(QWidget* self);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  QWidget* widget() const { return m_self; }
  virtual const char* kindName() const = 0;

  // ---- identity: the name in its window's table and, for an array element, its index ----
  const QString& name() const { return m_name; }
  void setName(const QString& name);
  int index() const { return m_index; }
  void setIndex(int index) { m_index = index; }
  bool isArrayElement() const { return m_index != ui::kNoIndex; }

  // ---- placement, always in window coordinates (the content area's), whatever the container ----
  QRect bounds() const;
  // Width and height are the widget's own (QWidget::width(), height()).
  int left() const { return bounds().left(); }
  int top() const { return bounds().top(); }
  void setBounds(const QRect& windowRect);
  void setLeft(int left);
  void setTop(int top);
  void setWidth(int width);
  void setHeight(int height);

  ui::Anchors anchors() const { return m_anchors; }
  void setAnchors(ui::Anchors anchors) { m_anchors = anchors; }

  // ---- font: face, pixel size (0 = default), style ----
  const QString& textFont() const { return m_face; }
  void setTextFont(const QString& face);
  int textSize() const { return m_textSize; }
  void setTextSize(int pixels);
  bool bold() const { return m_bold; }
  void setBold(bool bold);
  bool italic() const { return m_italic; }
  void setItalic(bool italic);
  bool underline() const { return m_underline; }
  void setUnderline(bool underline);

  // ---- keyboard order among the controls of the same container ----
  int tabIndex() const { return m_tabIndex; }
  void setTabIndex(int tabIndex) { m_tabIndex = tabIndex; }
  bool tabStop() const { return m_tabStop; }
  void setTabStop(bool tabStop);

  // ---- per-control handlers; the window binds them by name when it builds the control ----
  std::function<void()> onOpen;                         // after the window built its controls
  std::function<void()> onClose;                        // before the window's own close handler
  std::function<bool(const QString& key)> onKeyDown;    // True consumes the key
  std::function<bool(int x, int y)> onMouseDown;        // True consumes the click

  // True for the kinds that hold other controls (tab panel, group box, canvas).
  virtual bool isContainer() const { return false; }

protected:
  // Whether the caption, drawn in font, fits the control's box; kinds without a caption fit.
  virtual bool captionFits(const QFont& font) const;
  // Applies the font settings, shrunk by the least that lets the caption fit; an array element
  // is drawn no larger than the element that needs the smallest size.
  void refitFont();
  // Runs after the kit has given the control a new geometry.
  virtual void afterPlacement() {}

  // Raise KeyDown and MouseDown from the kinds' event handlers; true when the handler consumed it.
  bool raiseKeyDown(QKeyEvent* event);
  bool raiseMouseDown(QMouseEvent* event, const QPoint& posInControl);

private:
  friend class Form;
  // The font settings, shrunk by the least that lets this control's own caption fit.
  QFont fittedFont() const;
  void applyFont(const QFont& font);
  void placeLocal(const QRect& local);
  void followContainer();

  QWidget* m_self;
  Form* m_form = nullptr;
  QString m_name;
  int m_index = ui::kNoIndex;
  ui::Anchors m_anchors = ui::AnchorLeft | ui::AnchorTop;
  QRect m_base;              // geometry inside the container when it had m_baseContainerSize
  QSize m_baseContainerSize;
  QString m_face = QStringLiteral("System");
  int m_textSize = 0;
  bool m_bold = false;
  bool m_italic = false;
  bool m_underline = false;
  bool m_digits = false;
  int m_tabIndex = 0;
  bool m_tabStop = true;
  // An array element's own fitted font, which its array's shared size is taken from.
  QFont m_ownFit;
  // True until the font applied is the one the settings, caption and size call for.
  bool m_fitStale = true;
};
