#pragma once

#include <QString>

namespace tavelin {

// The document handed to the rich-text importer for a fragment of site HTML:
// our style sheet (fonts by face name, the fixed text and link colours of the
// appearance, the reading direction, images and frames hidden) immediately
// followed by the fragment, with no html/head/body wrapper of its own.
struct HtmlTextDocument {
    // Text and link colours of the two appearances, "#rrggbb".
    static QString bodyColour(bool dark);
    static QString linkColour(bool dark);

    static QString build(const QString &fragment, bool dark, bool rightToLeft);

    // The fragment without scripts, templates and frames, which a page never
    // shows. The rich-text importer would show a script's code as text, and a
    // "<" inside it ends the import there, losing the rest of an article.
    // A fragment without any of them comes back as it is.
    static QString shownMarkup(const QString &fragment);
};

} // namespace tavelin
