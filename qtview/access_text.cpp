/*
 * Builds the hover and spoken words from a control's present state at each call, keeping nothing
 * between calls, so a caller can compare two results to notice a change.
 */
#include "qtview/access_text.h"

#include <QStringList>

namespace qtview {

namespace {

QString fromModel(const std::string& text) { return QString::fromStdString(text); }

QString captionOf(const form::Control& c) {
  if (const auto* label = dynamic_cast<const form::Label*>(&c)) return fromModel(label->caption);
  if (const auto* button = dynamic_cast<const form::Button*>(&c)) return fromModel(button->caption);
  // Any other kind of control has no caption to fall back on.
  return {};
}

// The hint and the key, each on its own line, leaving out what is empty.
QString lines(const QString& hint, const QString& key) {
  QStringList out;
  if (!hint.isEmpty()) out << hint;
  if (!key.isEmpty()) out << key;
  return out.join(QLatin1Char('\n'));
}

}  // namespace

QString keyName(const form::Control& c) {
  if (c.access.key == 0) return {};
  return QStringLiteral("Alt+") + QString::fromUcs4(&c.access.key, 1);
}

QString hoverHint(const form::Control& c) {
  return lines(c.access.hintLabel ? QString() : fromModel(c.access.hint), keyName(c));
}

QString spokenName(const form::Control& c) {
  if (c.access.onName) {
    // An empty answer falls through to the fixed name, then the caption.
    if (QString changing = fromModel(c.access.onName()); !changing.isEmpty()) return changing;
  }
  if (!c.access.name.empty()) return fromModel(c.access.name);
  return captionOf(c);
}

QString spokenDescription(const form::Control& c) {
  QString hint = fromModel(c.access.hint);
  // Unlike the name, an empty answer here does not fall back to the fixed hint: only the key, if
  // any, remains.
  if (c.access.onDescription) {
    hint = fromModel(c.access.onDescription());
  } else if (c.access.hintLabel) {
    hint = fromModel(c.access.hintLabel->caption);
  }
  return lines(hint, keyName(c));
}

}  // namespace qtview
