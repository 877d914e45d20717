/*
 * Composes the weighing waybill of one lot as text pages and sends it either to the print set-up
 * dialog or to a text file. The four layout functions differ in width, pitch and composer, and
 * they share one helper that sets the frame and opens and closes the component around the
 * composer. The settlement routine runs them over a list of lots with the same component, one lot
 * after the other.
 */
#include "purchase/orders/waybills/print/romaneio_arquivos.h"

#include "purchase/orders/waybills/compositor_romaneio.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include <data/format.h>
#include <textprint/rdprint.h>

#include <functional>

namespace purchase {

namespace {

// The frame, the composition and the output, Fechar also on failure.
void emArquivo(TRDprint& rd, int colunas, textprint::Pitch pitch, bool imprime, const QString& arquivo,
               const std::function<void(textprint::TextPages&)>& compoe) {
    // The whole frame is set on each call because the component may be shared: RDprint1 of the
    // order detail comes through here at 12 cpp and is used elsewhere at 10 cpp.
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = colunas;
    rd.TamanhoQteLPP = textprint::Espacamento::Seis;
    rd.FonteTamanhoPadrao = pitch;
    rd.UsaGerenciadorImpr = true;
    rd.Abrir();
    try {
        compoe(rd);
        if (imprime)
            rd.Setup();
        else
            rd.gerarTXT(arquivo);
    } catch (...) {
        rd.Fechar();
        throw;
    }
    rd.Fechar();
}

}  // namespace

void ImprimeRomaneioPadraoArquivo(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& codigoEmpresa,
                                  const QVariant& idLote) {
    emArquivo(rd, 90, textprint::Pitch::S10cpp, imprime, arquivo, [&](textprint::TextPages& p) {
        waybills::ImprimeRomaneioPadraoArquivo(p, codigoEmpresa, idLote);
    });
}

void ImprimeRomaneioLayoutGArquivo(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& idLote) {
    // The `true` goes along even when `imprime` is set; it picks the mask without decimals for the
    // animal counts.
    emArquivo(rd, 80, textprint::Pitch::S10cpp, imprime, arquivo,
              [&](textprint::TextPages& p) { waybills::ImprimeRomaneioLayoutG(p, idLote, true); });
}

void ImprimeRomaneioLayoutI(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& idLote) {
    emArquivo(rd, 90, textprint::Pitch::S12cpp, imprime, arquivo,
              [&](textprint::TextPages& p) { waybills::ImprimeRomaneioLayoutIJ(p, idLote, true); });
}

void ImprimeRomaneioLayoutJ(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& idLote) {
    emArquivo(rd, 90, textprint::Pitch::S12cpp, imprime, arquivo,
              [&](textprint::TextPages& p) { waybills::ImprimeRomaneioLayoutIJ(p, idLote, false); });
}

QString nomeArquivoRomaneio(const QVariant& idOrdem, const QVariant& idLote) {
    // Order 12 and lot 3 give ROMANEIO_DE_ABATE_ACERTO_OC12LOTE_3.txt, so the same lot gets the
    // same name on each run.
    return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC%1LOTE_%2.txt")
        .arg(data::floatToStr(waybills::num(idOrdem)), data::floatToStr(waybills::num(idLote)));
}

QStringList GravaRomaneiosArquivo(TRDprint& rd, const QVariant& idOrdem, const QList<QVariant>& lotes,
                                  const QVariant& codigoEmpresa) {
    const QString layout = waybills::layoutRomaneio();
    QStringList arquivos;
    if (layout == "LAYOUT_H") return arquivos;
    for (const QVariant& lote : lotes) {
        const QString arquivo = nomeArquivoRomaneio(idOrdem, lote);
        // Layouts without a branch here, such as K, L, M and N, are written in the default layout.
        if (layout == "LAYOUT_G")
            ImprimeRomaneioLayoutGArquivo(rd, false, arquivo, lote);
        else if (layout == "LAYOUT_I")
            ImprimeRomaneioLayoutI(rd, false, arquivo, lote);
        else if (layout == "LAYOUT_J")
            ImprimeRomaneioLayoutJ(rd, false, arquivo, lote);
        else
            ImprimeRomaneioPadraoArquivo(rd, false, arquivo, codigoEmpresa, lote);
        // Added only once the writer has returned; when a lot throws, the caller gets no list.
        arquivos << arquivo;
    }
    return arquivos;
}

}  // namespace purchase
