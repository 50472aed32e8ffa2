// Artwork and books made on the fly: SVG images from templates coloured per
// name, and small valid PDF files.
#include "mustache.h"
#include "site.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace demo {

void Site::handleArt(const Req &req, Res &res) {
  const QString name = fromStd(req.matches[1].str());
  // kind is the text before the first '-', so "course-12" asks for art-course.svg; a kind with no
  // template falls back to art-cover.svg.
  const QString kind = name.section(QLatin1Char('-'), 0, 0);
  QString tmpl = c_.tmpl(QStringLiteral("art-") + kind + QStringLiteral(".svg"));
  if (tmpl.isEmpty()) tmpl = c_.tmpl(QStringLiteral("art-cover.svg"));
  // Colours and shapes follow from the name, so every picture stays the same
  // from one run to the next.
  const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
  // Each hash byte is read unsigned, 0..255, and drives one drawing value below.
  auto byte = [&](int i) { return static_cast<unsigned char>(h[i]); };
  // Scales the first byte onto 0..358 degrees, e.g. byte 128 gives hue 180; the hsl lambda wraps
  // the +40 and +180 offsets back under 360.
  const int hue = byte(0) * 360 / 256;
  auto hsl = [](int hue, int sat, int light) {
    return QStringLiteral("hsl(%1,%2%,%3%)").arg(hue % 360).arg(sat).arg(light);
  };
  // Resulting ranges: x 80..319, y 60..179, r 40..99, x2 40..359, y2 40..199, r2 15..44, and
  // rotation a -30..29.
  QJsonObject data{{QStringLiteral("c1"), hsl(hue, 65, 28)},
                   {QStringLiteral("c2"), hsl(hue + 40, 75, 47)},
                   {QStringLiteral("c3"), hsl(hue + 180, 80, 66)},
                   {QStringLiteral("x"), 80 + byte(1) % 240},
                   {QStringLiteral("y"), 60 + byte(2) % 120},
                   {QStringLiteral("r"), 40 + byte(3) % 60},
                   {QStringLiteral("x2"), 40 + byte(4) % 320},
                   {QStringLiteral("y2"), 40 + byte(5) % 160},
                   {QStringLiteral("r2"), 15 + byte(6) % 30},
                   {QStringLiteral("a"), byte(7) % 60 - 30}};
  // The same name always yields the same picture, so it may be cached for a day.
  res.set_header("Cache-Control", "public, max-age=86400");
  res.set_content(renderTemplate(tmpl, data).toStdString(), "image/svg+xml");
}

// A one-page PDF with the book's title; the cross-reference table is
// computed, so the file is valid for any title.
void Site::handlePdf(const Req &req, Res &res) {
  const QString slug = fromStd(req.matches[1].str());
  QString title, subtitle = QStringLiteral("International Tavelin Institute for Sports Sciences");
  // The loop does not stop at a match, so when slugs repeat the last book wins.
  for (const QJsonValue &v : c_.books)
    if (v.toObject().value(QLatin1String("slug")).toString() == slug)
      title = v.toObject().value(QLatin1String("pdf_title")).toString();
  if (title.isEmpty()) {
    // An unlisted slug is served only under the lesson-notes- prefix, whose 13 characters are cut
    // off: "lesson-notes-7" gives "Lesson notes 7".
    if (!slug.startsWith(QLatin1String("lesson-notes-"))) {
      res.status = 404;
      res.set_content("Not found", "text/plain");
      return;
    }
    title = QStringLiteral("Lesson notes ") + slug.mid(13);
  }
  // Puts a backslash before parentheses and backslashes, which delimit PDF literal strings, and
  // turns every non-ASCII character into '?'.
  auto pdfText = [](QString s) {
    QByteArray out;
    for (QChar c : s) {
      if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('\\')) out += '\\';
      out += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    }
    return out;
  };
  const QByteArray stream = "BT /F1 22 Tf 60 760 Td (" + pdfText(title) + ") Tj ET\nBT /F1 12 Tf 60 730 Td (" +
                            pdfText(subtitle) + ") Tj ET\nBT /F1 11 Tf 60 700 Td (Demo edition - for the institute's app.) Tj ET\n";
  // Objects are numbered 1 to 5 by their place in this list, and references such as 2 0 R and 4 0
  // R depend on that order. Length is the stream's exact byte count.
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "endstream",
  };
  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  QList<qsizetype> offsets;
  // Records the byte offset where each "N 0 obj" begins, for the cross-reference table.
  for (int i = 0; i < objects.size(); ++i) {
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  // The table covers object 0, the head of the free list, plus every object, hence objects.size()
  // + 1 entries, 6 here. Each entry holds a ten-digit zero-padded offset.
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype off : offsets) pdf += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
  // startxref holds the byte offset of the xref keyword, so a reader can find the table from the
  // end of the file.
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  res.set_content(pdf.toStdString(), "application/pdf");
}

}  // namespace demo
