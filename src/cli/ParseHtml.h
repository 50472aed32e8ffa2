#pragma once

// The meeting point of the `parse` command (SiteCommands.cpp) and the page
// extractors' output (ParseHtmlCommands.cpp): `parse`, the online page
// commands and `check` all print an HTML page kind through this one function.

#include "html/Document.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavelin::cli {

// The extractor's result for a parsed page of one kind, written as the online
// command prints it: {"sections": [HomeSection...]} for "home",
// {"items": [...]} for "instructors", "testimonials", "gallery" and "library".
// nullopt for any other kind.
std::optional<QByteArray> parseHtmlKind(const QString &kind, const html::Document &page);

} // namespace tavelin::cli
