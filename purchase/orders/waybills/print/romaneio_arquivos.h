#pragma once
// The entry points that frame, open and close a text-print component of
// their own for one lot (the default layout's text file, layouts G, I and
// J), and the waybill text files of a settlement's lots for its e-mail.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TRDprint;

namespace purchase {

// Each: the frame set, Abrir, the layout composed, then Setup when
// `imprime` (the file name ignored) or the text file written; Fechar always.
void ImprimeRomaneioPadraoArquivo(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& codigoEmpresa,
                                  const QVariant& idLote);
void ImprimeRomaneioLayoutGArquivo(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& idLote);
void ImprimeRomaneioLayoutI(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& idLote);
void ImprimeRomaneioLayoutJ(TRDprint& rd, bool imprime, const QString& arquivo, const QVariant& idLote);

// "ROMANEIO_DE_ABATE_ACERTO_OC<order>LOTE_<lot>.txt", the ids as plain numbers.
QString nomeArquivoRomaneio(const QVariant& idOrdem, const QVariant& idLote);

// The waybill of each lot of the order as a text file in the current folder,
// in the configured layout (layout H has none: it goes as a report). The
// files written, in the lots' order; a failing lot raises its error, the
// files before it stay.
QStringList GravaRomaneiosArquivo(TRDprint& rd, const QVariant& idOrdem, const QList<QVariant>& lotes,
                                  const QVariant& codigoEmpresa);

}  // namespace purchase
