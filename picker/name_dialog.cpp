/*
 * Builds the fixed-size box for typing a name and decides when it may close. OK runs tryName,
 * which hands the typed text to take_: an empty optional closes the box as accepted, while a
 * string is shown as the reason and the box stays open. The cancel button rejects without calling
 * take_.
 */
#include "picker/name_dialog.h"

#include <QAccessible>
#include <QLabel>

#include "picker/picker_layout.h"
#include "qtview/drawing.h"
#include "qtview/ring_widgets.h"

namespace picker {
using qtview::RingButton;
using qtview::RingLineEdit;
using qtview::Scale;
using qtview::toQFont;

namespace {

void place(QWidget& w, const layout::Box& b, const Scale& s) {
  w.setGeometry(layout::pixels(b, s));
}

}  // namespace

NameDialog::NameDialog(const QString& title, const QString& prompt, const QString& name, Scale s,
                       Take take, QWidget* parent)
    : QDialog(parent), take_(std::move(take)) {
  namespace box = layout::name_box;
  setWindowTitle(title);
  setFont(toQFont(layout::TextFont, layout::TextFont, s));
  setFixedSize(s.px(box::ClientWidth), s.px(box::ClientHeight));

  auto* question = new QLabel(prompt, this);
  question->setTextFormat(Qt::PlainText);  // it may hold a child's name
  question->setWordWrap(true);
  question->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  place(*question, box::Prompt, s);
  text_ = new RingLineEdit(s, this);
  text_->setFont(toQFont(layout::NameFont, layout::NameFont, s));
  text_->setText(name);
  // With the old name selected, the first key typed replaces it.
  text_->selectAll();
  text_->setAccessibleName(prompt);
  place(*text_, box::Text, s);
  question->setBuddy(text_);
  // Empty until a name is refused; its place is laid out from the start, so the fixed window never
  // has to grow.
  reason_ = new QLabel(this);
  reason_->setTextFormat(Qt::PlainText);
  reason_->setWordWrap(true);
  reason_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  reason_->setStyleSheet(QStringLiteral("color: #b00000"));
  place(*reason_, box::Reason, s);

  auto* ok = new RingButton(QStringLiteral("OK"), s, this);
  place(*ok, box::Ok, s);
  ok->setDefault(true);
  auto* cancel = new RingButton(QStringLiteral("やめる"), s, this);
  place(*cancel, box::Cancel, s);
  connect(ok, &QPushButton::clicked, this, &NameDialog::tryName);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  text_->setFocus();
}

std::string NameDialog::name() const { return text_->text().toStdString(); }

QString NameDialog::reason() const { return reason_->text(); }

// Runs at each press of OK, so take_ may be called several times before a name goes through. Its
// work is already done when accept() closes the box.
void NameDialog::tryName() {
  const std::optional<std::string> refused = take_(name());
  if (!refused) {
    accept();
    return;
  }
  // The text stays as typed, for the child to mend.
  reason_->setText(QString::fromStdString(*refused));
  // Focus returns to the text box, so the reason becomes its description too; the event then
  // announces the label's new text to a screen reader.
  text_->setAccessibleDescription(reason_->text());
  text_->setFocus();
  QAccessibleEvent said(reason_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&said);
}

}  // namespace picker
