// The widgets of the controls. The user layer keeps each control's state; a widget shows
// it and reports what a person does, by posted messages and the Host* calls.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <set>
#include <vector>

#include "platform/win/qt/classic_look.h"
#include "platform/win/qt/host_widgets.h"
#include "platform/win/qt/icon_painter.h"
#include "platform/win/qt/text_codec.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/gathered_output.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_store.h"

namespace win::qt {
namespace {

// A static control: its text drawn as the old platform's DrawText draws it, as plain text
// (every blank kept, tabs expanded, words wrapped, a line break at CR LF, CR or LF) with
// the character after an '&' underlined and "&&" drawn as one '&', unless SS_NOPREFIX; or
// its icon.
class StaticView final : public QLabel {
 public:
  explicit StaticView(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }
  void SetText(std::string_view bytes, DWORD style) {
    prefix_ = !(style & SS_NOPREFIX);
    const DWORD align = style & SS_TYPEMASK;
    align_ = align == SS_CENTER ? Qt::AlignHCenter : align == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    setText(DecodeLines(bytes));
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!pixmap().isNull()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags = static_cast<int>(align_) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs |
                      (prefix_ ? Qt::TextShowMnemonic : 0);
    painter.drawText(contentsRect(), flags, text());
  }

 private:
  bool prefix_ = true;
  Qt::Alignment align_ = Qt::AlignLeft;
};

// How often the widget of an edit control takes the control's changes: at most once a
// frame (every 15 ms), and at once whenever the host is asked what is shown or waits for
// a person. Laying out a long line anew for each change (a line of ticks, a name typed a
// character at a time) would make the time grow with the square of its length.
constexpr qint64 kFrameMs = 15;

void NoteGathered();
void ShowDueEditsAtWork();

// A multiline edit control's widget (the log): keeps the bytes it has shown, so that an
// append at the end is an append in the widget too; gathers appends, and a change
// anywhere else becomes the whole text set anew.
class EditView final : public QPlainTextEdit {
 public:
  EditView(HWND edit, QWidget* parent) : QPlainTextEdit(parent), edit_(edit) { sinceShown_.start(); }
  ~EditView() override {
    Pending().erase(this);
    NoteGathered();
  }
  size_t shownBytes = 0;
  bool endedInCR = false;
  bool syncing = false;
  bool autoScroll = false;

  void Append(std::string_view piece) {
    if (!reset_) {
      // A CR that ended the last piece and the LF that starts this one are one line end:
      // the box shown for the CR becomes the line break.
      if (endedInCR && !piece.empty() && piece.front() == '\n') {
        piece.remove_prefix(1);
        if (pending_.isEmpty()) {
          joinLineEnd_ = true;
        } else {
          pending_.back() = QChar('\n');
        }
      }
      pending_ += DecodeEditText(piece, true);
    }
    Gather();
  }
  // The whole text is to be shown anew.
  void Reset() {
    pending_.clear();
    joinLineEnd_ = false;
    reset_ = true;
    Gather();
  }
  bool Due() const { return sinceShown_.elapsed() >= kFrameMs; }
  // Shows what was gathered, with the caret at the end and in view, painted now.
  void Show() {
    Pending().erase(this);
    NoteGathered();
    syncing = true;
    const bool reset = reset_;
    if (reset_) {
      reset_ = false;
      setPlainText(DecodeEditText(EditText(edit_), true));
    } else if (!pending_.isEmpty() || joinLineEnd_) {
      QTextCursor cursor(document());
      cursor.movePosition(QTextCursor::End);
      if (joinLineEnd_) {
        cursor.deletePreviousChar();
        cursor.insertText(QStringLiteral("\n"));
        joinLineEnd_ = false;
      }
      cursor.insertText(pending_);
      pending_.clear();
      setTextCursor(cursor);
      if (autoScroll) ensureCursorVisible();
    }
    syncing = false;
    if (reset) EditSelectionToWidget(edit_, this);
    viewport()->repaint();
    sinceShown_.restart();
  }

  static std::set<EditView*>& Pending() {
    static std::set<EditView*> views;
    return views;
  }

 private:
  void Gather() {
    Pending().insert(this);
    showDueOutput = ShowDueEditsAtWork;
    if (Due()) Show();
  }

  HWND edit_;
  QString pending_;
  bool joinLineEnd_ = false;
  bool reset_ = false;
  QElapsedTimer sinceShown_;
};

// A one-line edit control's widget: takes the control's text and selection anew once a
// frame while the control changes.
class LineView final : public QLineEdit {
 public:
  LineView(HWND edit, QWidget* parent) : QLineEdit(parent), edit_(edit) { sinceShown_.start(); }
  ~LineView() override {
    Stale().erase(this);
    NoteGathered();
  }
  bool syncing = false;

  void MarkStale() {
    Stale().insert(this);
    showDueOutput = ShowDueEditsAtWork;
    if (Due()) Show();
  }
  bool Due() const { return sinceShown_.elapsed() >= kFrameMs; }
  void Show() {
    Stale().erase(this);
    NoteGathered();
    syncing = true;
    setText(DecodeEditText(EditText(edit_), false));
    syncing = false;
    EditSelectionToWidget(edit_, this);
    sinceShown_.restart();
  }

  static std::set<LineView*>& Stale() {
    static std::set<LineView*> views;
    return views;
  }

 private:
  HWND edit_;
  QElapsedTimer sinceShown_;
};

template <class List>
class ListView final : public List {
 public:
  explicit ListView(QWidget* parent) : List(parent) {}
  bool syncing = false;
};

QWidget* MakeEdit(HWND edit, const WindowInfo& info, QWidget* parent) {
  if (info.style & ES_MULTILINE) {
    auto* view = new EditView(edit, parent);
    view->setReadOnly(info.style & ES_READONLY);
    view->setLineWrapMode(info.style & WS_HSCROLL ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    view->setVerticalScrollBarPolicy(info.style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(info.style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view->setFrameShape(info.style & WS_BORDER ? QFrame::Box : QFrame::NoFrame);
    view->setTextInteractionFlags(info.style & ES_READONLY ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                           : Qt::TextEditorInteraction);
    view->setPlainText(DecodeEditText(EditText(edit), true));
    view->shownBytes = EditText(edit).size();
    view->autoScroll = (info.style & ES_AUTOVSCROLL) != 0;
    QObject::connect(view, &QPlainTextEdit::selectionChanged, [view, edit] {
      if (view->syncing) return;
      const QTextCursor cursor = view->textCursor();
      const std::string& bytes = EditText(edit);
      HostEditSelectionChanged(edit, BytePosition(bytes, cursor.selectionStart()),
                               BytePosition(bytes, cursor.selectionEnd()));
    });
    return view;
  }
  auto* line = new LineView(edit, parent);
  line->setFrame(info.style & WS_BORDER);
  line->setReadOnly(info.style & ES_READONLY);
  line->setText(DecodeEditText(EditText(edit), false));
  QObject::connect(line, &QLineEdit::textEdited, [line, edit](const QString& text) {
    if (line->syncing) return;
    const std::string bytes = EncodeText(text);
    const int position = BytePosition(bytes, line->cursorPosition());
    HostEditTextChanged(edit, bytes, position, position);
  });
  return line;
}

QWidget* MakeButton(HWND button, const WindowInfo& info, QWidget* parent) {
  const DWORD type = info.style & BS_TYPEMASK;
  QAbstractButton* widget = nullptr;
  if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
    widget = new QCheckBox(DecodeText(info.text), parent);
  } else {
    auto* push = new QPushButton(DecodeText(info.text), parent);
    push->setAutoDefault(false);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    widget = push;
  }
  widget->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(widget, &QAbstractButton::clicked, [button] { PostMessage(button, BM_CLICK, 0, 0); });
  return widget;
}

QWidget* MakeStatic(QWidget* parent) {
  auto* label = new StaticView(parent);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

QWidget* MakeList(HWND list, const WindowInfo& info, QWidget* parent) {
  auto* view = new ListView<QListWidget>(parent);
  view->setFrameShape(info.style & WS_BORDER ? QFrame::Box : QFrame::NoFrame);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QObject::connect(view, &QListWidget::currentRowChanged, [view, list](int row) {
    if (!view->syncing) HostListItemChosen(list, row, false);
  });
  QObject::connect(view, &QListWidget::itemDoubleClicked,
                   [view, list](QListWidgetItem* item) { HostListItemChosen(list, view->row(item), true); });
  return view;
}

QWidget* MakeCombo(HWND combo, QWidget* parent) {
  auto* view = new ListView<QComboBox>(parent);
  QObject::connect(view, &QComboBox::activated, [combo](int index) { HostListItemChosen(combo, index, false); });
  return view;
}

template <class List>
void SyncItems(HWND list, List* view) {
  view->syncing = true;
  view->clear();
  for (const std::string& item : ListItems(list)) view->addItem(DecodeText(item));
  if constexpr (std::is_same_v<List, ListView<QListWidget>>) {
    view->setCurrentRow(ListSelection(list));
  } else {
    view->setCurrentIndex(ListSelection(list));
  }
  view->syncing = false;
}

// A combo box's rectangle holds its dropped-down list; the widget is the closed box.
void PlaceWidget(QWidget* widget, const WindowInfo& info) {
  int height = info.rect.bottom - info.rect.top;
  if (qobject_cast<QComboBox*>(widget)) height = std::min(height, widget->sizeHint().height());
  widget->setGeometry(info.rect.left, info.rect.top, info.rect.right - info.rect.left, height);
}

// What a working job calls at every read and write while changes are gathered: the clock
// is looked at every 16th call, microseconds of work apart, so that the look costs the job
// nothing to speak of.
void ShowDueEditsAtWork() {
  static unsigned calls = 0;
  if (++calls % 16 == 0) ShowDueEdits();
}

void NoteGathered() {
  showDueOutput = EditView::Pending().empty() && LineView::Stale().empty() ? nullptr : ShowDueEditsAtWork;
}

}  // namespace

QFont FontFor(HWND control) {
  const WindowInfo* top = GetWindowInfo(TopLevelOf(control));
  return top && IsDialogKind(top->kind) ? DialogFont() : SystemFont();
}

QWidget* MakeControlWidget(HWND control, QWidget* parent) {
  const WindowInfo* info = GetWindowInfo(control);
  QWidget* widget = nullptr;
  switch (ControlKindOf(control)) {
    case ControlKind::Edit: widget = MakeEdit(control, *info, parent); break;
    case ControlKind::Button: widget = MakeButton(control, *info, parent); break;
    case ControlKind::Static: widget = MakeStatic(parent); break;
    case ControlKind::ListBox: widget = MakeList(control, *info, parent); break;
    case ControlKind::ComboBox: widget = MakeCombo(control, parent); break;
    case ControlKind::None: return nullptr;
  }
  TagWidget(widget, control);
  widget->setFont(FontFor(control));
  PlaceWidget(widget, *info);
  SyncControl(control, widget, WindowChange::Text);
  SyncControl(control, widget, WindowChange::Enabled);
  return widget;
}

void SyncControl(HWND control, QWidget* widget, WindowChange change) {
  const WindowInfo* info = GetWindowInfo(control);
  if (!info || !widget) return;
  switch (change) {
    case WindowChange::Shown: widget->setVisible(info->visible); break;
    case WindowChange::Geometry: PlaceWidget(widget, *info); break;
    case WindowChange::Enabled: widget->setEnabled(info->enabled); break;
    case WindowChange::Focus: widget->setFocus(Qt::OtherFocusReason); break;
    case WindowChange::Text:
    case WindowChange::Icon:
      if (auto* check = dynamic_cast<QCheckBox*>(widget)) {
        check->setText(DecodeText(info->text));
        check->setChecked(SendMessage(control, BM_GETCHECK, 0, 0) != 0);
      } else if (auto* push = dynamic_cast<QPushButton*>(widget)) {
        push->setText(DecodeText(info->text));
        push->setDefault((info->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      } else if (auto* label = dynamic_cast<StaticView*>(widget)) {
        if ((info->style & SS_TYPEMASK) == SS_ICON) {
          label->setPixmap(QPixmap::fromImage(IconImage(StaticIcon(control))));
        } else {
          label->SetText(info->text, info->style);
        }
      }
      break;
    case WindowChange::Items:
      if (auto* list = dynamic_cast<ListView<QListWidget>*>(widget)) SyncItems(control, list);
      if (auto* combo = dynamic_cast<ListView<QComboBox>*>(widget)) SyncItems(control, combo);
      break;
    case WindowChange::Menu: break;
  }
}

void EditReplacedInWidget(HWND edit, QWidget* widget, int start, int length, std::string_view inserted) {
  if (auto* line = dynamic_cast<LineView*>(widget)) {
    line->MarkStale();
    return;
  }
  auto* view = dynamic_cast<EditView*>(widget);
  if (!view) return;
  const std::string& bytes = EditText(edit);
  if (length == 0 && static_cast<size_t>(start) == view->shownBytes) {
    view->Append(inserted);
  } else {
    view->Reset();
  }
  view->shownBytes = bytes.size();
  view->endedInCR = !bytes.empty() && bytes.back() == '\r';
}

void EditSelectionToWidget(HWND edit, QWidget* widget) {
  int start = 0;
  int end = 0;
  EditSelection(edit, &start, &end);
  const std::string& bytes = EditText(edit);
  if (auto* line = dynamic_cast<LineView*>(widget)) {
    if (LineView::Stale().count(line)) {
      line->Show();
      return;
    }
    line->syncing = true;
    const int from = CharPosition(bytes, start);
    line->setSelection(from, CharPosition(bytes, end) - from);
    line->syncing = false;
    return;
  }
  auto* view = dynamic_cast<EditView*>(widget);
  if (!view) return;
  // A caret at the very end is where the gathered appends leave it.
  if (static_cast<size_t>(start) == bytes.size() && start == end) {
    if (!EditView::Pending().count(view)) {
      QTextCursor cursor = view->textCursor();
      if (cursor.hasSelection() || !cursor.atEnd()) {
        view->syncing = true;
        cursor.movePosition(QTextCursor::End);
        view->setTextCursor(cursor);
        view->syncing = false;
      }
    }
    return;
  }
  view->Show();
  view->syncing = true;
  QTextCursor cursor(view->document());
  cursor.setPosition(CharPosition(bytes, start));
  cursor.setPosition(CharPosition(bytes, end), QTextCursor::KeepAnchor);
  view->setTextCursor(cursor);
  if (view->autoScroll) view->ensureCursorVisible();
  view->syncing = false;
}

namespace {

// Shows the views that hold gathered changes (those a frame old when dueOnly); a view's
// showing takes it out of the set, so the chosen ones are taken first.
template <class View>
void ShowGathered(const std::set<View*>& views, bool dueOnly) {
  std::vector<View*> chosen;
  for (View* view : views)
    if (!dueOnly || view->Due()) chosen.push_back(view);
  for (View* view : chosen) view->Show();
}

}  // namespace

void ShowPendingEdits() {
  ShowGathered(EditView::Pending(), false);
  ShowGathered(LineView::Stale(), false);
}

bool HoldsGatheredChanges(QWidget* widget) {
  return EditView::Pending().count(dynamic_cast<EditView*>(widget)) != 0 ||
         LineView::Stale().count(dynamic_cast<LineView*>(widget)) != 0;
}

void ShowDueEdits() {
  ShowGathered(EditView::Pending(), true);
  ShowGathered(LineView::Stale(), true);
}

}  // namespace win::qt
