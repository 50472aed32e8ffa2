/*
 * Renders mustache-style templates against a JSON value and escapes text for HTML.
 * renderTemplate() seeds a Renderer with the data as its only context. render() walks the template
 * left to right, copying literal text and handling each tag. While a section renders, it pushes
 * array items or objects onto the context stack and pops them afterwards. Partials come through
 * the loader and render with the same stack.
 */
#include "mustache.h"

#include <QJsonArray>
#include <QJsonObject>
#include <vector>

namespace demo {

// Replaces the five characters & < > " ' with entities; every plain {{name}} tag goes through
// here.
QString htmlEscape(const QString &s) {
  QString out;
  out.reserve(s.size() + 8);
  for (QChar c : s) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      case '\'': out += QLatin1String("&#39;"); break;
      default: out += c;
    }
  }
  return out;
}

namespace {

struct Renderer {
  const PartialLoader &partials;
  // Context stack, innermost last; it starts with the data given to renderTemplate.
  std::vector<QJsonValue> stack;
  // Counts nesting of partials only; sections do not raise it.
  int depth = 0;

  // The first part of a dotted name is sought from the innermost context outwards, and the
  // remaining parts only inside the value found there. For a.b, an inner object with a but no b
  // yields Undefined instead of falling back to an outer a. Contexts that are not objects are
  // skipped.
  QJsonValue lookup(const QString &name) const {
    if (name == QLatin1String(".")) return stack.back();
    const QStringList parts = name.split(QLatin1Char('.'));
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if (!it->isObject()) continue;
      const QJsonObject obj = it->toObject();
      if (!obj.contains(parts.first())) continue;
      QJsonValue v = obj.value(parts.first());
      for (int i = 1; i < parts.size(); ++i) v = v.toObject().value(parts[i]);
      return v;
    }
    return QJsonValue(QJsonValue::Undefined);
  }

  // Undefined and null are false, as are false, zero, the empty string and the empty array; every
  // object is true.
  static bool truthy(const QJsonValue &v) {
    switch (v.type()) {
      case QJsonValue::Bool: return v.toBool();
      case QJsonValue::Double: return v.toDouble() != 0;
      case QJsonValue::String: return !v.toString().isEmpty();
      case QJsonValue::Array: return !v.toArray().isEmpty();
      case QJsonValue::Object: return true;
      default: return false;
    }
  }

  static QString text(const QJsonValue &v) {
    switch (v.type()) {
      case QJsonValue::String: return v.toString();
      case QJsonValue::Double: {
        const double d = v.toDouble();
        // Integral doubles print without a fraction, e.g. 3.0 as "3", and others use
        // QString::number. Arrays, objects and null give an empty string.
        if (d == static_cast<double>(static_cast<long long>(d))) return QString::number(static_cast<long long>(d));
        return QString::number(d);
      }
      case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
      default: return {};
    }
  }

  // Finds the {{/name}} that closes a section opened just before `from`.
  static qsizetype findClose(const QString &t, const QString &name, qsizetype from, qsizetype *afterClose) {
    // Only sections of the same name change the level, so in {{#a}}{{#a}}{{/a}}{{/a}} the section
    // closes at the second {{/a}}; tags with other names are stepped over.
    int level = 1;
    qsizetype pos = from;
    while (true) {
      const qsizetype open = t.indexOf(QLatin1String("{{"), pos);
      if (open < 0) return -1;
      const qsizetype close = t.indexOf(QLatin1String("}}"), open + 2);
      if (close < 0) return -1;
      const QString tag = t.mid(open + 2, close - open - 2).trimmed();
      if ((tag.startsWith(QLatin1Char('#')) || tag.startsWith(QLatin1Char('^'))) && tag.mid(1).trimmed() == name) ++level;
      else if (tag.startsWith(QLatin1Char('/')) && tag.mid(1).trimmed() == name) {
        if (--level == 0) {
          *afterClose = close + 2;
          return open;
        }
      }
      pos = close + 2;
    }
  }

  QString render(const QString &t) {
    QString out;
    qsizetype pos = 0;
    while (pos < t.size()) {
      const qsizetype open = t.indexOf(QLatin1String("{{"), pos);
      if (open < 0) {
        out += QStringView(t).mid(pos);
        break;
      }
      out += QStringView(t).mid(pos, open - pos);
      // Triple braces need a matching }}} and emit the value unescaped. An unclosed tag is copied
      // out literally along with the rest of the text.
      const bool triple = t.mid(open, 3) == QLatin1String("{{{");
      const qsizetype close = t.indexOf(triple ? QLatin1String("}}}") : QLatin1String("}}"), open + (triple ? 3 : 2));
      if (close < 0) {
        out += QStringView(t).mid(open);
        break;
      }
      QString tag = t.mid(open + (triple ? 3 : 2), close - open - (triple ? 3 : 2)).trimmed();
      pos = close + (triple ? 3 : 2);
      if (triple) {
        out += text(lookup(tag));
        continue;
      }
      if (tag.isEmpty()) continue;
      const QChar kind = tag.front();
      if (kind == QLatin1Char('!')) continue;
      if (kind == QLatin1Char('&')) {
        out += text(lookup(tag.mid(1).trimmed()));
        continue;
      }
      if (kind == QLatin1Char('>')) {
        // Partials nest at most 16 deep, which stops a partial that includes itself from recursing
        // without end. With no loader the tag renders nothing.
        if (partials && depth < 16) {
          ++depth;
          out += render(partials(tag.mid(1).trimmed()));
          --depth;
        }
        continue;
      }
      if (kind == QLatin1Char('#') || kind == QLatin1Char('^')) {
        const QString name = tag.mid(1).trimmed();
        qsizetype after = 0;
        const qsizetype end = findClose(t, name, pos, &after);
        // With no matching close tag, rendering stops here and the rest of the template is
        // dropped.
        if (end < 0) break;
        const QString inner = t.mid(pos, end - pos);
        pos = after;
        // The value is looked up in the current context, before anything is pushed for the inner
        // text.
        const QJsonValue v = lookup(name);
        if (kind == QLatin1Char('^')) {
          if (!truthy(v)) out += render(inner);
          continue;
        }
        if (!truthy(v)) continue;
        if (v.isArray()) {
          for (const QJsonValue &item : v.toArray()) {
            stack.push_back(item);
            out += render(inner);
            stack.pop_back();
          }
        } else if (v.isObject()) {
          stack.push_back(v);
          out += render(inner);
          stack.pop_back();
        } else {
          // A truthy scalar renders the inner text once, without changing the context.
          out += render(inner);
        }
        continue;
      }
      if (kind == QLatin1Char('/')) continue;  // stray close tag
      out += htmlEscape(text(lookup(tag)));
    }
    return out;
  }
};

}  // namespace

QString renderTemplate(const QString &tmpl, const QJsonValue &data, const PartialLoader &partials) {
  Renderer r{partials, {data}};
  return r.render(tmpl);
}

}  // namespace demo
