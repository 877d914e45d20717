/*
 * Decides what a print run does with a note and runs the queries behind those decisions.
 * DestinoDaNota works from the given fields alone; where it sets `confereValor`, DivergenciaPedido
 * compares the values and MensagemDivergencia words the result. NumeroProposto suggests a form
 * number, NumeroDigitado converts the user's reply and NumeroJaImpresso looks for it among the
 * existing notes. MarcaDocumentosImpressos comes after the output and needs selection list 0 still
 * filled with the notes of the run.
 */
#include "shipments/notes/print/impressao_notas_regras.h"

#include <QLocale>

namespace shipments {

namespace {

// Fixed to the Brazilian format whatever the system locale: 1234.5 becomes "1.234,50".
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

bool canceladaOuDenegada(const QString& descricao) {
    // The texts must match exactly, capitals included; any other description lets the note
    // through.
    return descricao == u"Cancelada" || descricao == u"Denegada";
}

}  // namespace

DestinoNota DestinoDaNota(const NotaImpressao& n, const EmissaoNotas& e) {
    DestinoNota d;
    if (canceladaOuDenegada(n.descricaoSituacao)) {
        // The remaining flags stay false, so a skipped note enters no list.
        d.pulada = true;
        return d;
    }
    const bool frig = FrigOuSoap(n.ramo);
    d.clausula = !frig;
    // In environment 1 the category decides: 0 sends the note to the NF-e list, 1 to the document,
    // never to both. In environment 2 the category is ignored and the note goes to the NF-e list.
    d.nfe = e.utilizaNfe == 1 && (e.tipoAmbiente == 2 || (e.tipoAmbiente == 1 && n.geraDocSemValidadeFiscal == 0));
    d.documento = e.utilizaNfe == 1 && e.tipoAmbiente == 1 && n.geraDocSemValidadeFiscal == 1;
    // The country code is compared as text, so "055" would not match.
    d.confereValor = frig && n.codigoPais == u"55" && n.operacaoPedido != u"B" && n.existeTitulo != 0;
    return d;
}

std::optional<DivergenciaValor> DivergenciaPedido(hostdb::Session& s, const QVariant& pedido) {
    // Both queries share this bind. The note with the lowest key stands for the order; later notes
    // are not added to its value.
    const hostdb::Params p{{QStringLiteral("P"), pedido}};
    // The first note found for the order.
    const QVariant valorNota = s.scalar(QStringLiteral("SELECT VALOR_TOTAL FROM KARVO_MAT.NOTA_SAIDA "
                                                       "WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_NOTA_SAIDA"),
                                        p);
    // The IN list counts a title once even if several relation rows link it to the order. Without
    // titles the sum is 0, so a note of 100.00 is reported as a divergence.
    const QVariant titulos = s.scalar(
        QStringLiteral("SELECT NVL(SUM(T.VALOR), 0) FROM KARVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN "
                       "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                       "WHERE R.SEQUENCIAL_PEDIDO = :P)"),
        p);
    // The two sides are rounded to whole cents before comparing: 100.10 and 100.104 both give
    // 10010 and agree, while 100.004 and 100.006 give 10000 and 10001 and differ.
    const double nota = valorNota.toDouble(), soma = titulos.toDouble();
    // Values are kept to the cent: a difference below half a cent is none.
    if (std::abs(qRound64(nota * 100) - qRound64(soma * 100)) == 0) return std::nullopt;
    return DivergenciaValor{pedido.toString(), nota, soma};
}

// Pass the same `trava` here and to the dialog's `mostra`: the text without a question belongs to
// the form without "&Sim".
QStringList MensagemDivergencia(const DivergenciaValor& d, bool trava) {
    const QString primeira = "O Valor do Pedido " + d.pedido + " (R$ " + moeda(d.valorNota) + ") não confere ";
    const QString segunda = QString::fromUtf8("com o valor do Título (R$ ") + moeda(d.valorTitulos) +
                            (trava ? QStringLiteral(")!") : QStringLiteral(")! Deseja continuar?"));
    return {primeira, segunda};
}

QString MensagemLimiteNFe() {
    return QString::fromUtf8("A geração da NF-e aceita no máximo %1 notas por vez. Selecione menos notas.")
        .arg(kMaximoNotasNFe);
}

double NumeroProposto(hostdb::Session& s, const EmissaoNotas& e, const QString& ramo, const QVariant& empresa,
                      const QString& serie, const QString& especie) {
    const hostdb::Params pe{{QStringLiteral("E"), empresa}};
    // Reached with `utilizaNfe` 1 and any environment other than 2, and tested before the branch,
    // which then plays no part.
    if (!e.rotinaImprime())
        return s.scalar(QStringLiteral("SELECT KARVO_MAT.GERAR_NUMERO_NFE(:E, 'NS') FROM DUAL"), pe).toDouble();
    // Stays null when no row matches, since MAX over nothing plus 1 is null, and then becomes 0 on
    // return. With 1500 as the highest number, 1501 is proposed; nothing is reserved.
    QVariant maior;
    if (!FrigOuSoap(ramo))
        maior = s.scalar(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 FROM KARVO_MAT.NOTA_SAIDA_SEQUENCIA "
                                        "WHERE CODIGO_EMPRESA = :E"),
                         pe);
    else
        maior = s.scalar(QStringLiteral("SELECT MAX(NOTA_SAIDA) + 1 FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                                        "AND NVL(SERIE, ' ') = NVL(:S, ' ') AND NVL(ESPECIE, ' ') = NVL(:ESP, ' ')"),
                         {{QStringLiteral("E"), empresa},
                          {QStringLiteral("S"), serie.isEmpty() ? QVariant() : QVariant(serie)},
                          {QStringLiteral("ESP"), especie.isEmpty() ? QVariant() : QVariant(especie)}});
    return maior.isNull() ? 0 : maior.toDouble();
}

bool NumeroJaImpresso(hostdb::Session& s, const QVariant& empresa, double numero, const QString& serie,
                      const QString& especie) {
    // In SQL a null never equals a null, so NVL turns both sides into a blank and notes without
    // series or species match each other. An empty text is bound as null for the same reason.
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                                   "AND NOTA_SAIDA = :N AND NVL(SERIE, ' ') = NVL(:S, ' ') "
                                   "AND NVL(ESPECIE, ' ') = NVL(:ESP, ' ')"),
                    {{QStringLiteral("E"), empresa},
                     {QStringLiteral("N"), numero},
                     {QStringLiteral("S"), serie.isEmpty() ? QVariant() : QVariant(serie)},
                     {QStringLiteral("ESP"), especie.isEmpty() ? QVariant() : QVariant(especie)}})
               .toInt() > 0;
}

// Spaces around the number and leading zeros are accepted, so " 0123 " gives 123; "" and "12,5"
// give nothing. A minus sign converts too, which leaves the range to the caller.
std::optional<double> NumeroDigitado(const QString& texto) {
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return double(n);
}

int MarcaDocumentosImpressos(hostdb::Session& s) {
    int n = 0;
    // The current situation is not tested, so notes already at 'I' are updated again and counted
    // in the result.
    emTransacao(s, [&] { n = s.execute(QStringLiteral(
        "UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA IN "
        "(SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 0) AND SEQUENCIAL_CATEGORIA_PEDIDO IN "
        "(SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE GERA_DOC_SEM_VALIDADE_FISCAL = 1)")); });
    return n;
}

// A single shipment is bound, so the order is in effect that of the note key. A null shipment
// matches no row and gives an empty list.
QList<QVariant> NotasOrdemCarregamento(hostdb::Session& s, const QVariant& romaneio) {
    auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :R "
                                      "AND SITUACAO IN ('G', 'I') ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"));
    q->bind(QStringLiteral("R"), romaneio);
    q->execute();
    QList<QVariant> out;
    while (q->next()) out << q->value(0);
    return out;
}

}  // namespace shipments
