/*
 * Produces the colours and the markup the rich-text importer reads: a style block holding the
 * fonts, the appearance's colours, the direction and the rule hiding images and frames, placed
 * directly before the fragment.
 */
#include "web/HtmlTextDocument.h"

#include "html/Document.h"

namespace tavelin {

QString HtmlTextDocument::bodyColour(bool dark)
{
    return dark ? u"#b8d0e4"_qs : u"#2c4a6e"_qs;
}

QString HtmlTextDocument::linkColour(bool dark)
{
    return dark ? u"#6fd3f7"_qs : u"#0b6788"_qs;
}

QString HtmlTextDocument::build(const QString &fragment, bool dark, bool rightToLeft)
{
    const QString link = linkColour(dark);
    return u"<style>body{font-family:'Tajawal-Regular';font-size:16px;color:"_qs + bodyColour(dark)
           + u";direction:"_qs + (rightToLeft ? u"rtl"_qs : u"ltr"_qs) + u";text-align:start}\na{color:"_qs + link
           + u"}h1,h2,h3,h4{font-family:'Cairo-Bold';color:"_qs + link + u"}img,iframe{display:none}</style>"_qs
           + fragment;
}

QString HtmlTextDocument::shownMarkup(const QString &fragment)
{
    // A case-insensitive substring scan, so "<SCRIPT" is caught too. A stray match, such as
    // "<scripted", only costs a full parse.
    const bool hidesSomething = fragment.contains(u"<script", Qt::CaseInsensitive)
                                || fragment.contains(u"<template", Qt::CaseInsensitive)
                                || fragment.contains(u"<iframe", Qt::CaseInsensitive);
    if (!hidesSomething)
        return fragment;
    // Parses the fragment and serialises back only the content a page shows.
    return html::Document::parseFragment(fragment).root().shownInnerHtml();
}

} // namespace tavelin
