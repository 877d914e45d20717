// Templates opened for editing: what the editor changes lands in the JSON the
// engine reads, what it does not handle is written back as it was read, and
// text that is not a template is refused.
#include "report/template_editor.h"
#include "report/template.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The tests rely on the order in "detail": index 0 is the label and index 1 the sub-report. There
// is no "summary" band, so an edit to that band has to create it, and the group is there to see
// whether content that no call touches survives.
const char* const kModelo = R"({"title": "Factura", "page": {"width": 180, "height": 180, "margins": [8, 8, 8, 8]},
 "pipeline": "RBpp_NotaFiscal",
 "groups": [{"name": "G", "field": "SERIE", "header": {"height": 4}}],
 "detail": {"height": 20, "elements": [
   {"kind": "label", "name": "Titulo", "x": 0, "y": 0, "width": 100, "height": 5, "text": "FACTURA", "size": 14},
   {"kind": "subreport", "name": "Itens", "x": 0, "y": 10, "width": 160, "height": 5,
    "section": {"pipeline": "RBpp_ItemNota", "detail": {"height": 5, "elements": [
      {"kind": "field", "name": "Item", "x": 0, "y": 0, "width": 100, "height": 5, "field": "DESCRICAO"}]}}}]}})";

// Goes through loadTemplate and not through the editor, so an edit counts only when the engine
// itself can read it. The document ends with this call, while the returned layout goes on being
// read by the tests.
report::Layout layOut(const QByteArray& json, report::MemoryPipeline& nota, report::MemoryPipeline& itens) {
    report::Document d;
    report::loadTemplate(d, json, [&](const QString& n) -> report::DataPipeline* {
        if (n == "RBpp_NotaFiscal") return &nota;
        if (n == "RBpp_ItemNota") return &itens;
        return nullptr;
    });
    return d.layOut();
}

TEST(TemplateEditor, ChangesReachTheEngineAndTheRestIsKept) {
    // The braces matter: with parentheses, C++ would read this line as the declaration of a
    // function taking a QByteArray.
    report::TemplateEditor e{QByteArray(kModelo)};
    EXPECT_FALSE(e.modified());
    EXPECT_EQ(e.elementCount("detail"), 2);
    EXPECT_EQ(e.element("detail", 1).kind, "subreport");

    report::ElementData campo;
    campo.kind = "field";
    // Positions are kept to a tenth of a millimetre, so 100.04 must come back as 100.0.
    campo.x = 100.04;
    campo.y = 0;
    campo.width = 60;
    campo.height = 5;
    campo.field = "NUMERO_DOCUMENTO";
    campo.align = "right";
    // No name was set, so the editor has to find one. The returned index is kept for the checks
    // and for the removal at the end.
    const int i = e.addElement("detail", campo);
    EXPECT_EQ(e.element("detail", i).name, "Field1") << "a free name";
    EXPECT_DOUBLE_EQ(e.element("detail", i).x, 100.0) << "a tenth of a millimetre";
    // Edits work on a copy: read the element, change it, hand it back whole with setElement.
    // Fields left alone, such as the size of 14, have to survive that trip.
    report::ElementData titulo = e.element("detail", 0);
    titulo.text = "FACTURA CONTADO";
    e.setElement("detail", 0, titulo);
    e.setBandHeight("summary", 12);
    report::ElementData linha;
    linha.kind = "line";
    linha.width = 160;
    e.addElement("summary", linha);
    EXPECT_TRUE(e.modified());

    report::MemoryPipeline nota({"NUMERO_DOCUMENTO", "SERIE"}), itens({"DESCRICAO"});
    // The number goes in as an integer and is looked for as the text "4711" on the page.
    nota.addRow({4711, 1});
    itens.addRow({"Novillo gordo"});
    const report::Layout l = layOut(e.toJson(), nota, itens);
    ASSERT_EQ(l.pageCount(), 1);
    const QStringList textos = l.pages[0].texts();
    for (const char* t : {"FACTURA CONTADO", "4711", "Novillo gordo"}) EXPECT_TRUE(textos.contains(t)) << t;
    EXPECT_EQ(l.pages[0].size, QSizeF(180, 180));

    // Read again: the group, the sub-report and the label's size are still there.
    report::TemplateEditor outra{e.toJson()};
    EXPECT_TRUE(outra.toJson().contains("\"groups\""));
    EXPECT_EQ(outra.element("detail", 1).kind, "subreport");
    EXPECT_EQ(outra.element("detail", 0).size, 14);
    // The index came from the first editor; it still fits here because the order of the elements
    // survives writing and reading.
    outra.removeElement("detail", i);
    EXPECT_EQ(outra.elementCount("detail"), 2);
}

TEST(TemplateEditor, AnImageIsKeptInTheTemplate) {
    // Width and height differ, so an image stored or decoded with its sides swapped would fail the
    // size check.
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    report::TemplateEditor e;
    report::ElementData imagem;
    imagem.kind = "image";
    imagem.width = 40;
    imagem.height = 20;
    imagem.image = png;
    e.addElement("title", imagem);
    // Empty pipelines will do, since the new template names none and the resolver is not asked for
    // data.
    report::MemoryPipeline nota, itens;
    const report::Layout l = layOut(e.toJson(), nota, itens);
    ASSERT_EQ(l.pageCount(), 1);
    ASSERT_EQ(l.images.size(), 1u);
    EXPECT_EQ(l.images[0].size(), QSize(4, 2));
    EXPECT_EQ(l.pages[0].size, QSizeF(210, 297)) << "a new template's page";
}

TEST(TemplateEditor, TextThatIsNotATemplateIsRefused) {
    // In order: empty text, text in another format, JSON whose top level is an array, and a
    // well-formed object with an unknown element kind.
    for (const char* t : {"", "object ppReport1: TppReport", "[1, 2]", R"({"detail": {"elements": [{"kind": "gauge"}]}})"}) {
        EXPECT_THROW(report::TemplateEditor{QByteArray(t)}, report::Error) << t;
        report::TemplateEditor e;
        EXPECT_THROW(e.replace(QByteArray(t)), report::Error) << t;
        EXPECT_FALSE(e.modified()) << "kept as it was: " << t;
        // The last text holds one detail element. A replace() that took over the content before
        // checking it would leave a count of 1 here.
        EXPECT_EQ(e.elementCount("detail"), 0);
    }
}

}  // namespace
