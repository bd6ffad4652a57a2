// The element classes' two constructors: the indexed one makes a bare member for the layout to finish, the parameterless one the array's prototype member with its handlers.
#include <QTest>
#include <memory>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

// Records the names of the handlers that run while it exists. The destructor takes the trace out
// again because the callback holds a pointer to this object.
class Trace {
public:
  Trace() {
    ui::setHandlerTrace([this](const QString& name) { calls << name; });
  }
  ~Trace() { ui::setHandlerTrace({}); }
  QStringList calls;
};

TEST_F(Editor, TheParameterlessConstructorBuildsThePrototypeMember) {
  struct Case {
    const char* name;
    std::function<Control*()> build;
    QRect bounds;
    int tabIndex;
    QString caption;
  };
  // The caption is read through each concrete kind in turn; a control of another kind gives an
  // empty text.
  auto caption = [](Control* c) -> QString {
    if (auto* r = dynamic_cast<RadioButton*>(c)) return r->text();
    if (auto* b = dynamic_cast<CheckBox*>(c)) return b->text();
    if (auto* f = dynamic_cast<TextField*>(c)) return f->text();
    if (auto* l = dynamic_cast<Label*>(c)) return l->text();
    return {};
  };
  // A prototype always has index 0 but not always the look of the layout's element 0: the one for
  // AntBandButtonV3 reads "All", which the layout shows at index 11.
  const Case cases[] = {
      {"AntEnabledV3", [] { return new EditConfigV3::AntEnabledV3Element(); }, {751, 129, 22, 23}, 13, "D"},
      {"AntBandButtonV3", [] { return new EditConfigV3::AntBandButtonV3Element(); }, {137, 274, 50, 20}, 11, "All"},
      {"RetuneBand", [] { return new EditConfigV3::RetuneBandElement(); }, {548, 320, 51, 20}, 11, "All"},
      {"AntennaBandButton", [] { return new EditConfigV3::AntennaBandButtonElement(); }, {353, 148, 50, 20}, 0, "1.8"},
      {"AntPreferred", [] { return new EditConfigV3::AntPreferredElement(); }, {632, 160, 92, 20}, 0, "Last Used"},
      {"ATUXcvrKey", [] { return new EditConfigV3::ATUXcvrKeyElement(); }, {396, 230, 306, 20}, 0,
       "No thanks, I prefer to push TUNE myself"},
      {"ATUSettingsPerBin", [] { return new EditConfigV3::ATUSettingsPerBinElement(); }, {481, 168, 32, 22}, 3, "0"},
      {"AntennaNumbers", [] { return new EditConfigV3::AntennaNumbersElement(); }, {223, 129, 54, 20}, 0, "ANT 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Owned here so that each prototype is gone before the next case builds its own.
    std::unique_ptr<Control> built(c.build());
    EXPECT_EQ(built->index(), 0);
    EXPECT_EQ(built->name(), QString::fromLatin1(c.name));
    EXPECT_EQ(built->bounds(), c.bounds);
    EXPECT_EQ(built->tabIndex(), c.tabIndex);
    EXPECT_EQ(caption(built.get()), c.caption);
    // A prototype does not register itself: the count stays at 210, and name and index 0 still
    // lead to the layout's element.
    EXPECT_EQ(editor->controls().count(), 210) << "element 0 is the layout's";
    EXPECT_NE(editor->controls().find(QString::fromLatin1(c.name), 0), built->widget());
  }
  auto* field = new EditConfigV3::AntEnabledV3Element();
  std::unique_ptr<Control> owner(field);
  EXPECT_EQ(field->maxLength(), 1);
  EXPECT_EQ(field->textSize(), 16);
  EXPECT_EQ(field->parentWidget(), editor->EnabledAntNumbers());
  // The trace starts after construction, so it holds only what the text change sets off: from "D"
  // to "1", one handler call.
  Trace trace;
  field->setText(QStringLiteral("1"));
  EXPECT_EQ(trace.calls, QStringList{"AntEnabledV3_TextChange"});
}

// A bare member knows its index and nothing else: no parent, no handlers, no entry in the
// registry. Changing its text or value therefore runs nothing until the layout has finished it.
TEST_F(Editor, TheIndexedConstructorAloneMakesABareMember) {
  std::unique_ptr<EditConfigV3::AntEnabledV3Element> bare(new EditConfigV3::AntEnabledV3Element(5));
  std::unique_ptr<EditConfigV3::RetuneBandElement> box(new EditConfigV3::RetuneBandElement(7));
  EXPECT_EQ(bare->index(), 5);
  EXPECT_EQ(box->index(), 7);
  EXPECT_EQ(bare->parentWidget(), nullptr);
  Trace trace;
  bare->setText(QStringLiteral("1"));
  box->setValue(true);
  EXPECT_EQ(trace.calls, QStringList()) << "no handler bound";
  EXPECT_EQ(editor->controls().count(), 210);
}

}  // namespace
