#pragma once
// A small logic-less template renderer in the mustache style, enough for the
// site's HTML and SVG templates:
//   {{name}} escaped value, {{{name}}} raw value, dotted names (a.b), {{.}}
//   {{#name}}..{{/name}} section (repeats over arrays, enters objects,
//   shows once for other truthy values), {{^name}}..{{/name}} inverted,
//   {{> partial}} another template, {{! comment}}.
#include <QJsonValue>
#include <QString>
#include <functional>

namespace demo {

using PartialLoader = std::function<QString(const QString &name)>;

QString renderTemplate(const QString &tmpl, const QJsonValue &data, const PartialLoader &partials = {});
QString htmlEscape(const QString &s);

}  // namespace demo
