/*
 * Applies the rules of the freight bill (CTRC): numbering, money rounding, titles, status changes
 * and the printed form. DecideTitulos works out which titles a bill calls for,
 * VerificaDadosTitulos checks the typed data against that decision, and GeraNotaFrete or
 * LiberaParaEmissao pass both to the database package through chamaGeraNota. Functions that take a
 * list refuse an empty one and then write bill by bill, each in its own transaction unless the
 * caller has one open, so a failure partway leaves the earlier bills done. The printing functions
 * take a bill as a map from column name to value and change nothing in the database.
 */
#include "shipments/freight/rules/fretes_ctrc_regras.h"

#include <hostdb/clock.h>
#include <textprint/text_pages.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace shipments {

namespace {

const QString kSemSelecao = QStringLiteral("ATENÇÃO: É necessário selecionar o(s) frete(s) !");

// Makes formatted and bare documents comparable: 12.345.678/0001-90 and 12345678000190 both give
// 12345678000190. Only dots, slashes, hyphens and outer blanks go; other characters stay and would
// make a comparison fail.
QString digitos(const QString& t) {
    QString r = t;
    r.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return r.trimmed();
}

// Runs one bill's write in a transaction of its own (or the caller's).
template <typename F>
void numaTransacao(hostdb::Session& s, F&& f) {
    // Inside a caller's transaction nothing is committed or rolled back here; the exception
    // travels up and the caller decides about the whole.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        f();
        if (propria) s.commit();
    } catch (...) {
        // A failed commit may already have closed the transaction, so it is rolled back only while
        // still open.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

void exigeSelecao(const QList<QVariant>& ids) {
    if (ids.isEmpty()) throw RecusaFreteCTRC(kSemSelecao, RecusaFreteCTRC::Informacao);
}

// Blank text becomes a null typed as Double, so the database receives a numeric NULL and not 0.
QVariant numeroOuNulo(const QString& t) {
    const QString v = t.trimmed();
    if (v.isEmpty()) return QVariant(QMetaType(QMetaType::Double));
    return v.toDouble();
}

// The package call names ten binds, so both halves of this function push their full set. When the
// payable or receivable side does not apply, its binds get fillers: zeros, empty text and the
// current time. A bind added to one branch must be added to its else branch too.
void chamaGeraNota(hostdb::Session& s, const QVariant& id, const DadosTitulos& d, const DecisaoTitulos& decisao,
                   int gerarTituloFreteCtrc) {
    const QDateTime agora = hostdb::clock::now();
    hostdb::Params p;
    p.push_back({QStringLiteral("ID"), id});
    if (decisao.pagar()) {
        p.push_back({QStringLiteral("OCP"), numeroOuNulo(d.objeto_custo)});
        p.push_back({QStringLiteral("OBS"), d.observacao});
        // The due date typed by the user counts only when freight titles are generated; otherwise
        // the current time is sent in its place.
        p.push_back({QStringLiteral("VP"), gerarTituloFreteCtrc != 1 ? agora : d.vencimento_pagar});
        // Sent as a number, with blank text giving 0, whereas the receivable counterpart ER goes
        // in as the text it is.
        p.push_back({QStringLiteral("EP"), d.empenho_pagar.trimmed().toDouble()});
    } else {
        p.push_back({QStringLiteral("OCP"), 0});
        p.push_back({QStringLiteral("OBS"), QString()});
        p.push_back({QStringLiteral("VP"), agora});
        p.push_back({QStringLiteral("EP"), 0});
    }
    // Receivable data is sent in two cases: a payer and supplier within the group with title
    // generation on, or a third-party payer. For a group payer with generation off, whatever the
    // user typed on that side is ignored.
    if ((decisao.coligada && decisao.gerarTituloFreteCtrc) || decisao.terceiros) {
        p.push_back({QStringLiteral("OCR"), numeroOuNulo(d.objeto_custo_receber)});
        p.push_back({QStringLiteral("ESP"), d.especie_cobranca_receber});
        p.push_back({QStringLiteral("VR"), d.vencimento_receber});
        p.push_back({QStringLiteral("OBR"), d.observacao_receber});
        p.push_back({QStringLiteral("ER"), d.empenho_receber});
    } else {
        p.push_back({QStringLiteral("OCR"), 0});
        p.push_back({QStringLiteral("ESP"), QStringLiteral("0")});
        p.push_back({QStringLiteral("VR"), agora});
        p.push_back({QStringLiteral("OBR"), QString()});
        p.push_back({QStringLiteral("ER"), QStringLiteral("0")});
    }
    // The package takes its arguments by position and EP comes last, although it is pushed along
    // with the payable group. The call therefore relies on values being matched to placeholders by
    // name.
    s.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_FRETE_CTRC.GERA_NOTA(:ID, :OCP, :OBS, :VP, :OCR, :ESP, :VR, :OBR, :ER, :EP); END;"),
              p);
}

// Undoes the generated note first and then puts the bill back to 'P'. The two statements belong
// together, so callers wrap this in numaTransacao; otherwise an error in the second could leave a
// bill without its note but with its old status. `libera` additionally clears LIBERADO.
void desfazEPendente(hostdb::Session& s, const QVariant& id, bool libera) {
    s.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA(:ID); END;"), {{QStringLiteral("ID"), id}});
    s.execute(QStringLiteral("UPDATE /*PRG #14960*/ KARVO_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1") +
                  (libera ? QStringLiteral(", LIBERADO = 0") : QString()) + QStringLiteral(" WHERE ID_FRETE_CTRC = :ID"),
              {{QStringLiteral("ID"), id}});
}

// Fixed decimals with a comma and no thousands separator: 1234.5 with two places gives 1234,50. A
// null value gives 0,00 and never empty text, so a field that should stay blank has to be skipped
// by the caller.
QString dec(const QVariant& v, int casas) {
    return QString::number(v.toDouble(), 'f', casas).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Pads to six digits, 123 becoming 000123. The width is a minimum: 1234567 is printed whole. Null
// gives 000000.
QString seis(const QVariant& v) { return QStringLiteral("%1").arg(v.toLongLong(), 6, 10, QLatin1Char('0')); }

// Each break character becomes a space, so a CR LF pair leaves two.
QString semQuebras(QString t) {
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

struct Propriedade {
    QString nome, cidade, uf, cpf, inscricao;
};
// The property's own CNPJ wins over its entity's document. A property that is not found returns
// empty fields, which the printing code skips.
Propriedade lePropriedade(hostdb::Session& s, const QVariant& id) {
    Propriedade p;
    auto q = s.prepare(QStringLiteral(
        "SELECT P.DESCRICAO, C.NOME, C.UF, NVL(P.CNPJ, E.CPF_CNPJ), P.INSCRICAO_ESTADUAL "
        "FROM KARVO_PEC.PROPRIEDADE_RURAL P JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
        "LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = P.CEP LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = CE.CODIGO_CIDADE "
        "WHERE P.ID_PROPRIEDADE_RURAL = :ID"));
    q->bind(QStringLiteral("ID"), id);
    q->execute();
    if (q->next()) p = {q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                        q->value(4).toString()};
    return p;
}

}  // namespace

// utf8_ is built from mensagem because m has been moved from by then. This needs mensagem to be
// declared before utf8_ in the class, since members are initialised in declaration order whatever
// the order of this list.
RecusaFreteCTRC::RecusaFreteCTRC(QString m, Tipo t) : mensagem(std::move(m)), tipo(t), utf8_(mensagem.toUtf8()) {}

// Rounds to n decimals with ties going to the even digit. In binary 1.005 × 100 falls just below
// 100.5; the step at six decimals restores 100.5, which then goes to 100 and gives 1.00, while
// 1.015 becomes 101.5, then 102, and gives 1.02. Without that step the result of a tie would
// depend on the binary error.
double Arredonda(int n, double x) {
    const double f = std::pow(10.0, n);
    // Decide halves on the decimal value, not on the binary neighbour.
    const double y = std::round(x * f * 1e6) / 1e6;
    return std::nearbyint(y) / f;  // the default rounding mode is to nearest, ties to even
}

// Ties go away from zero here, unlike in Arredonda. Base 102.50 at 5% is 512.5 cents, which
// becomes 513 and gives 5.13; Arredonda would give 5.12. The rate is a percentage, so base times
// rate is already in cents.
double IcmsFrete(double base, double aliquota) {
    // Decide halves on the decimal value, not on the binary neighbour.
    const double centavos = std::round(base * aliquota * 1e6) / 1e6;  // base × rate / 100, in cents
    return std::round(centavos) / 100.0;
}

double SubtotalFrete(double pesoKg, double valorTonelada) {
    // A missing or negative weight or price yields 0, so the subtotal is never negative.
    if (valorTonelada <= 0 || pesoKg <= 0) return 0;
    // The two roundings are not the same as one. 10005.1 kg at 1.00 per ton is 10.0051; three
    // decimals give 10.005 and the tie then goes to 10.00, whereas rounding straight to two
    // decimals would give 10.01.
    return Arredonda(2, Arredonda(3, pesoKg / 1000.0 * valorTonelada));
}

// ICMS enters the total only when the flag is set and never enters the base. With subtotal 100,
// toll 10 and ICMS 12, the base is 110 and the total is 122 with the flag or 110 without it.
// Nothing is rounded here.
TotaisFrete Calcula_Total(const ComposicaoFrete& c, bool icmsPagoTomador) {
    TotaisFrete t;
    t.base = c.secCat + c.subtotal + c.despesas + c.pedagio + c.outros;
    t.total = icmsPagoTomador ? t.base + c.icms : t.base;
    return t;
}

ParametrosFrete LeParametrosFrete(hostdb::Session& s, const QVariant& empresa) {
    ParametrosFrete r;
    // The join on FORNECEDOR_FRETE is an inner one, so a company whose parameters point to no
    // existing supplier comes back as `vazio`, just like one without parameters. That supplier
    // only provides ID_ENTIDADE_FORNECEDOR; the title supplier is a separate column.
    auto q = s.prepare(QStringLiteral(
        "SELECT /*PRG #14960*/ P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.SERIE_CTRC, P.OBSERVACAO_CTRC, P.ICMS_PAGO_TOMADOR, "
        "P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE, P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE "
        "FROM KARVO_VEN.PARAMETROS P JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.FORNECEDOR_FRETE "
        "WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q->bind(QStringLiteral("EMPRESA"), empresa);
    q->execute();
    if (!q->next()) return r;
    r.vazio = false;
    r.FORNECEDOR_TITULO_FRETE = q->value(0);
    r.ID_ENTIDADE_FORNECEDOR = q->value(1);
    r.SERIE = q->value(2).toString();
    r.OBSERVACAO_CTRC = q->value(3).toString();
    r.ICMS_PAGO_TOMADOR = q->value(4).toInt();
    r.ESPECIE_NOTA_FRETE = q->value(5).toString();
    r.SERIE_NOTA_FRETE = q->value(6).toString();
    r.CONTROLA_CTRC_EMPRESA = q->value(7).toInt();
    r.UTILIZA_CTE = q->value(8).toInt();
    r.IDENTIFICACAO_AMBIENTE_CTE = q->value(9).toInt();
    r.SERIE_CTE = q->value(10).toString();
    return r;
}

QString SqlFretes() {
    // Expects six binds: the company, three status values and the two dates. Bills lacking a
    // sender, recipient, cargo nature, or collection or delivery city drop out through the inner
    // joins; consignee, note, carrier, driver and vehicle may be missing. The outer SELECT lets a
    // caller add conditions on the aliases, such as NOTA_TRANSPORTADA. BETWEEN includes both ends
    // and compares times as well, so the time carried by DATA_FINAL matters for the last day.
    return QStringLiteral(
        "SELECT * FROM (SELECT /*PRG #5128*/ F.*, "
        "RE.NOME NOME_REMETENTE, TRIM(RE.ENDERECO || ' ' || RE.NUMERO) END_REMETENTE, RE.CIDADE CIDADE_REMETENTE, "
        "RE.UF UF_REMETENTE, RE.CPF_CNPJ CPF_CNPJ_REMETENTE, RE.RG_INSCRICAO RG_INSC_REMETENTE, "
        "DE.NOME NOME_DESTINATARIO, TRIM(DE.ENDERECO || ' ' || DE.NUMERO) END_DESTIN, DE.CIDADE CID_DESTIN, DE.UF UF_DESTIN, "
        "DE.CPF_CNPJ CPF_CNPJ_DESTINATARIO, DE.RG_INSCRICAO RG_INSC_DESTINATARIO, DE.TIPO_ENTIDADE TIPO_ENTIDADE_DESTINATARIO, "
        "CO.NOME NOME_CONSIGNATARIO, CO.CPF_CNPJ CPF_CNPJ_CONSIGNATARIO, CO.RG_INSCRICAO RG_INSC_CONSIGNATARIO, "
        "NC.DESCRICAO DESCRICAO_NATUREZA, NC.INCLUI_TITULO_PAGAR, "
        "NS.CODIGO_EMPRESA EMPRESA_NOTA_TRANSPORTADA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO, "
        "CP.NOME CIDADE_PLACA, CP.UF UF_CIDADE_PLACA, CC.NOME CIDADE_COLETA, CC.UF UF_COLETA, "
        "CE.NOME CIDADE_ENTREGA, CE.UF UF_ENTREGA, "
        "T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.CNPJ CNPJ_TRANSPORTADORA, "
        "MO.NOME NOME_MOTORISTA, MO.CPF_CNPJ CPF_MOTORISTA, MO.RG_INSCRICAO RG_MOTORISTA, "
        "SUBSTR(EQ.DESCRICAO, 1, 30) DESCRICAO_VEICULO, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, "
        "NVL(F.NOTA_SAIDA_TRANSPORTADA, NVL(NS.NOTA_SAIDA, 0)) NOTA_TRANSPORTADA, "
        "DECODE(F.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por') PAGO_PAGAR, "
        "DECODE(F.UNIDADE_MEDIDA, 0, 'M3', 1, 'KG', 2, 'TON', 3, 'UNIDADE', 4, 'LITROS') DESCRICAO_UNIDADE, "
        "ROUND(F.VALOR_SUBTOTAL, 2) SUBTOTAL_ARREDONDADO, ROUND(F.VALOR_TOTAL, 2) TOTAL_ARREDONDADO, "
        "ROUND(F.BASE_CALCULO, 2) BASE_ARREDONDADA "
        "FROM KARVO_PEC.FRETE_CTRC F "
        "JOIN KARVO_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE "
        "JOIN KARVO_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO "
        "LEFT JOIN KARVO_VEN.ENTIDADE CO ON CO.ID_ENTIDADE = F.ID_ENTIDADE_CONSIGNATARIO "
        "JOIN KARVO_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA "
        "LEFT JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA "
        "LEFT JOIN KARVO_FIN.CIDADE CP ON CP.CODIGO_CIDADE = F.ID_CIDADE_PLACA "
        "JOIN KARVO_FIN.CIDADE CC ON CC.CODIGO_CIDADE = F.ID_CIDADE_COLETA "
        "JOIN KARVO_FIN.CIDADE CE ON CE.CODIGO_CIDADE = F.ID_CIDADE_ENTREGA "
        "LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = F.TRANSPORTADORA "
        "LEFT JOIN KARVO_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = F.CODIGO_MOTORISTA "
        "LEFT JOIN KARVO_VEN.ENTIDADE MO ON MO.ID_ENTIDADE = FU.ID_ENTIDADE "
        "LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = F.CODIGO_VEICULO "
        "LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = F.SITUACAO_TRIBUTACAO_ICMS "
        "WHERE F.CODIGO_EMPRESA = :EMPRESA AND F.SITUACAO IN (:PENDENTES, :IMPRESSOS, :CANCELADOS) "
        "AND F.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL "
        "ORDER BY F.NUMERO_CTRC, F.DATA_EMISSAO)");
}

// An unchecked status becomes a single blank instead of being left out, so the query's IN list
// keeps its three binds whatever is ticked and the blank matches none of the status letters.
QString ParametroSituacao(bool marcado, const QString& letra) { return marcado ? letra : QStringLiteral(" "); }

// `reserva` makes a difference only in the branch that can call GERAR_NUMERO_CTE; elsewhere a
// proposal and a reservation are computed alike, from what is stored at that moment.
qlonglong ProximoNumeroCTRC(hostdb::Session& s, const QVariant& empresa, bool reserva) {
    const ParametrosFrete p = LeParametrosFrete(s, empresa);
    const hostdb::Params e{{QStringLiteral("E"), empresa}};
    if (p.IDENTIFICACAO_AMBIENTE_CTE == 2) {
        // A company that controls its own numbers continues from its own highest one; the others
        // share a sequence over all companies without that control. The test on :E in the second
        // query filters nothing for a real company, but it keeps the bind in use so that the same
        // parameter list fits both texts.
        const QString sql =
            p.CONTROLA_CTRC_EMPRESA == 1
                ? QStringLiteral("SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E")
                : QStringLiteral("SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM KARVO_PEC.FRETE_CTRC F, KARVO_VEN.PARAMETROS P "
                                 "WHERE P.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0 "
                                 "AND :E IS NOT NULL");
        return s.scalar(sql, e).toLongLong();
    }
    if (p.UTILIZA_CTE == 1 && p.IDENTIFICACAO_AMBIENTE_CTE == 1) {
        if (reserva) return s.scalar(QStringLiteral("SELECT KARVO_MAT.GERAR_NUMERO_CTE(:E) FROM DUAL"), e).toLongLong();
        // Without a reservation the number is only a forecast: the higher of the last bill and the
        // last CTE counter, plus one. With bills up to 120 and the counter at 118 it proposes 121.
        const qlonglong maior =
            s.scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_CTRC), 0) FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E"), e)
                .toLongLong();
        const qlonglong ultimo =
            s.scalar(QStringLiteral("SELECT NVL(MAX(ULTIMO_NUMERO), 0) FROM KARVO_MAT.NUMERACAO_NFE WHERE CODIGO_EMPRESA = :E "
                                    "AND TIPO = 'CTE'"),
                     e)
                .toLongLong();
        return std::max(maior, ultimo) + 1;
    }
    return 1;
}

// `campos` is a copy, so the caller's map keeps the old number; the number really stored is the
// return value.
qlonglong GravaNovoFrete(hostdb::Session& s, QVariantMap campos, qlonglong numeroProposto) {
    static const QRegularExpression nome(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    qlonglong numero = campos.value(QStringLiteral("NUMERO_CTRC")).toLongLong();
    numaTransacao(s, [&] {
        // A number equal to the proposal means the user left it alone, so a fresh one is drawn
        // now, as another bill may have taken it since. With 121 proposed, a field still at 121
        // may be saved as 122, while a typed 500 is kept.
        if (numero == numeroProposto) {
            numero = ProximoNumeroCTRC(s, campos.value(QStringLiteral("CODIGO_EMPRESA")), true);
            campos.insert(QStringLiteral("NUMERO_CTRC"), numero);
        }
        QStringList colunas, marcas;
        hostdb::Params p;
        // Columns, placeholders and values are filled in the same pass and so stay aligned. Column
        // names become part of the SQL text and must match the identifier pattern; a mismatch
        // throws and rolls back the insert. Values always go as binds.
        for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
            if (!nome.match(it.key()).hasMatch()) throw RecusaFreteCTRC(QStringLiteral("Coluna inválida: ") + it.key());
            colunas << it.key();
            marcas << QLatin1Char(':') + it.key();
            p.push_back({it.key(), it.value()});
        }
        s.execute(QStringLiteral("INSERT /*PRG #14960*/ INTO KARVO_PEC.FRETE_CTRC (%1) VALUES (%2)")
                      .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  p);
    });
    return numero;
}

DecisaoTitulos DecideTitulos(hostdb::Session& s, const QVariant& idFrete) {
    DecisaoTitulos d;
    // The payer is the sender when QUEMPAGA is 0 and the recipient for other values. Everything
    // past the bill is a LEFT JOIN, so missing settings read as 0 or empty and do not hide the
    // bill.
    auto q = s.prepare(QStringLiteral(
        "SELECT DECODE(F.QUEMPAGA, 0, R.CPF_CNPJ, D.CPF_CNPJ), FE.CPF_CNPJ, NVL(P.GERAR_RECEBER_FRETE_TERCEIRO, 0), "
        "NVL(NC.INCLUI_TITULO_PAGAR, 0) "
        "FROM KARVO_PEC.FRETE_CTRC F "
        "LEFT JOIN KARVO_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE "
        "LEFT JOIN KARVO_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO "
        "LEFT JOIN KARVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
        "LEFT JOIN KARVO_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE "
        "LEFT JOIN KARVO_VEN.ENTIDADE FE ON FE.ID_ENTIDADE = FO.ID_ENTIDADE "
        "LEFT JOIN KARVO_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA "
        "WHERE F.ID_FRETE_CTRC = :ID"));
    q->bind(QStringLiteral("ID"), idFrete);
    q->execute();
    if (!q->next()) return d;
    QStringList cnpjs;
    // These are the documents of the group's own companies; payer and supplier are looked up among
    // them after the same stripping of punctuation.
    auto e = s.prepare(QStringLiteral("SELECT CGC FROM KARVO_FIS.EMPRESA WHERE CGC IS NOT NULL"));
    e->execute();
    while (e->next()) cnpjs << digitos(e->value(0).toString());
    const QString pagador = digitos(q->value(0).toString());
    const QString fornecedor = digitos(q->value(1).toString());
    // The emptiness test keeps a payer without a document from matching a company whose stripped
    // CGC is also empty.
    const bool pagadorColigado = !pagador.isEmpty() && cnpjs.contains(pagador);
    d.coligada = pagadorColigado && !fornecedor.isEmpty() && cnpjs.contains(fornecedor);
    // Third party requires the company's parameter and a payer outside the group, which includes a
    // payer with no document. Both results can be false: a group payer with a supplier from
    // outside is neither `coligada` nor `terceiros`.
    d.terceiros = q->value(2).toInt() == 1 && !pagadorColigado;
    d.incluiTituloPagar = q->value(3).toInt() == 1;
    d.gerarTituloFreteCtrc =
        s.scalar(QStringLiteral("SELECT NVL(MAX(GERAR_TITULO_FRETE_CTRC), 0) FROM KARVO.CONFIG_KARVO")).toInt() == 1;
    return d;
}

DadosTitulos DadosTitulosIniciais() {
    DadosTitulos d;
    // Both due dates start at the current moment, so an untouched dialog already passes
    // VencimentoValido on the same day.
    d.vencimento_pagar = d.vencimento_receber = hostdb::clock::now();
    return d;
}

// Empty text means the data is complete. The payable check comes first, so when both sides are
// missing only that message appears.
QString VerificaDadosTitulos(const DecisaoTitulos& d, const DadosTitulos& dados) {
    const QString fim = QStringLiteral("\nO frete não será impresso.");
    if (dados.objeto_custo.trimmed().isEmpty() && d.coligada && d.incluiTituloPagar)
        return QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!") + fim;
    // The collection type may stay blank in one case only: a `coligada` decision with title
    // generation off. chamaGeraNota sends fillers for the receivable side in that case, provided
    // `terceiros` is off too.
    if ((!d.coligada || d.gerarTituloFreteCtrc) && dados.especie_cobranca_receber.trimmed().isEmpty())
        return QStringLiteral("Dados para o Titulo a Receber não informados!") + fim;
    return {};
}

// Today itself is accepted. An invalid date is ruled out explicitly and does not depend on how it
// compares.
bool VencimentoValido(const QDate& vencimento) { return vencimento.isValid() && vencimento >= hostdb::clock::today(); }

namespace {

// The freight title supplier of the bill's company, or the refusal.
void exigeFornecedor(hostdb::Session& s, const QVariant& id) {
    const QVariant empresa = s.scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID"),
                                      {{QStringLiteral("ID"), id}});
    if (LeParametrosFrete(s, empresa).FORNECEDOR_TITULO_FRETE.isNull())
        throw RecusaFreteCTRC(QStringLiteral("Fornecedor Nota/Título não Configurado!\n"
                                             "Configure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC"),
                              RecusaFreteCTRC::Aviso);
}

}  // namespace

void GeraNotaFrete(hostdb::Session& s, const QList<QVariant>& ids, const DadosTitulos& dados, int argumento,
                   const DecisaoTitulos& decisao) {
    exigeSelecao(ids);
    // One decision and one set of typed data serve the whole selection, so every bill is compared
    // with it before the first write. A mixed selection is refused with nothing generated.
    for (const QVariant& id : ids)
        if (!DecideTitulos(s, id).lado(decisao))
            throw RecusaFreteCTRC(QStringLiteral("Os fretes selecionados não geram os mesmos títulos (empresa coligada ou "
                                                 "terceiros).\nSelecione fretes do mesmo tipo de pagador."));
    const int gerar = decisao.gerarTituloFreteCtrc ? 1 : 0;
    for (const QVariant& id : ids) {
        // This check runs inside the writing loop, so when a later bill's company has no supplier,
        // the earlier ones have already been generated.
        exigeFornecedor(s, id);
        numaTransacao(s, [&] {
            chamaGeraNota(s, id, dados, decisao, gerar);
            // Only argument 0 marks the bill as 'I', in the same transaction as its note; with
            // other values this function leaves the status alone.
            if (argumento == 0)
                s.execute(QStringLiteral("UPDATE /*PRG #14960*/ KARVO_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :ID"),
                          {{QStringLiteral("ID"), id}});
        });
    }
}

void CancelaFretes(hostdb::Session& s, const QList<QVariant>& ids) {
    exigeSelecao(ids);
    for (const QVariant& id : ids)
        numaTransacao(s, [&] {
            s.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_FRETE_CTRC.CANCELA_FRETE(:ID); END;"), {{QStringLiteral("ID"), id}});
        });
}

void VoltaFretesPendente(hostdb::Session& s, const QList<QVariant>& ids) {
    exigeSelecao(ids);
    // Passing false keeps LIBERADO as it was; LiberaParaAlteracao is the variant that clears it.
    for (const QVariant& id : ids) numaTransacao(s, [&] { desfazEPendente(s, id, false); });
}

bool TemNotasTransportadas(hostdb::Session& s, const QVariant& idFrete) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :ID"),
                    {{QStringLiteral("ID"), idFrete}})
               .toInt() > 0;
}

bool LiberaParaEmissao(hostdb::Session& s, const QVariant& idFrete, const DadosTitulos& dados,
                       const DecisaoTitulos& decisao) {
    if (!TemNotasTransportadas(s, idFrete))
        throw RecusaFreteCTRC(QStringLiteral("Não é possível liberar o CTRC para emissão, pois não há notas transportadas "
                                             "cadastradas!"));
    // When the decision asks for no dialog, nothing is written and false is returned: the bill is
    // not released by this call, so the caller has to look at the result.
    if (!decisao.precisaDialogo()) return false;
    exigeFornecedor(s, idFrete);
    // The note and the release flags succeed or fail together, so a bill is not flagged as
    // released when its note could not be generated.
    numaTransacao(s, [&] {
        chamaGeraNota(s, idFrete, dados, decisao, decisao.gerarTituloFreteCtrc ? 1 : 0);
        s.execute(QStringLiteral("UPDATE /*PRG #14960*/ KARVO_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'D' "
                                 "WHERE ID_FRETE_CTRC = :ID"),
                  {{QStringLiteral("ID"), idFrete}});
    });
    return true;
}

void LiberaParaAlteracao(hostdb::Session& s, const QList<QVariant>& ids) {
    exigeSelecao(ids);
    for (const QVariant& id : ids) {
        // The status is read just before each bill's own write. An authorised bill ('A') stops the
        // loop there: bills before it in the list have been reopened, those after it are
        // untouched.
        const QString cte = s.scalar(QStringLiteral("SELECT SITUACAO_CTE FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID"),
                                     {{QStringLiteral("ID"), id}})
                                .toString();
        if (cte == QLatin1String("A"))
            throw RecusaFreteCTRC(QStringLiteral("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"));
        numaTransacao(s, [&] { desfazEPendente(s, id, true); });
    }
}

// Comparing with the first stored note is enough as long as each insert passes through here, since
// the notes then all share one model. A bill without notes accepts whatever model comes first.
// With a first note of model 55, a note of model 01 is refused and the message names NFe; other
// stored models are described as 1A.
void VerificaModeloNota(hostdb::Session& s, const QVariant& idFrete, const QString& modelo) {
    auto q = s.prepare(QStringLiteral("SELECT MODELO_NF FROM KARVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :ID "
                                      "ORDER BY ID_FRETE_CTRC_NOTA"));
    q->bind(QStringLiteral("ID"), idFrete);
    q->execute();
    if (!q->next()) return;
    const QString primeiro = q->value(0).toString();
    if (primeiro == modelo) return;
    const QString descricao = primeiro == QLatin1String("55") ? QStringLiteral("NFe") : QStringLiteral("NF Modelo 1A");
    throw RecusaFreteCTRC(QStringLiteral("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) "
                                         "cadastras com a espécie ") +
                          descricao + QStringLiteral("!\nSomente é possível inserir notas com a mesma espécie."));
}

// Joins the observation and the insurance details into one line of text. An extra's label is added
// only when its value is not blank, so no label stands alone.
QString ObservacaoImpressaCTRC(const QVariantMap& l) {
    auto v = [&](const char* c) { return l.value(QLatin1String(c)).toString(); };
    QString t = semQuebras(v("OBSERVACAO"));
    const struct {
        const char* rotulo;
        const char* coluna;
    } extras[] = {{" RNTRC ", "NUMERO_RNTRC"}, {" SEGURADORA ", "SEGURADORA"}, {" APOLICE ", "NUMERO_APOLICE"},
                  {" AVERBACAO ", "AVERBACAO"}};
    for (const auto& e : extras)
        if (!v(e.coluna).trimmed().isEmpty()) t += QLatin1String(e.rotulo) + semQuebras(v(e.coluna));
    // The party responsible for the insurance is printed only when an insurer is given. The code
    // indexes the list from 0, REMETENTE, to 5, TOMADOR DO SERVICO; a null or out-of-range code
    // leaves the label without a name.
    if (!v("SEGURADORA").trimmed().isEmpty()) {
        static const char* const responsaveis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "EMITENTE CTE",
                                                   "TOMADOR DO SERVICO"};
        const QVariant r = l.value(QStringLiteral("RESPONSAVEL_SEGURO"));
        t += QStringLiteral(" RESPONSAVEL SEGURO ");
        if (!r.isNull() && r.toInt() >= 0 && r.toInt() <= 5) t += QLatin1String(responsaveis[r.toInt()]);
    }
    QStringList partes;
    for (const QString& linha : t.split(QLatin1Char('\n'))) partes << linha.trimmed();
    t = partes.join(QLatin1Char(' ')).trimmed();
    // 390 is what ImprimeFreteCTRC has room for: one line of 54 characters plus six of 56. Text
    // beyond that is cut, so the insurance details at the end are lost first.
    return t.left(390);
}

// Places each value at a fixed line and column of the form, so changing a pair of numbers moves
// that field on paper. The helpers skip empty text, and a rural property is read from the database
// while printing.
void ImprimeFreteCTRC(textprint::TextPages& p, hostdb::Session& s, const QVariantMap& l, const QString& cidadeEmpresa) {
    using textprint::Comprimido;
    auto v = [&](const char* c) { return l.value(QLatin1String(c)); };
    auto t = [&](const char* c) { return l.value(QLatin1String(c)).toString(); };
    auto imp = [&](int linha, int coluna, const QString& texto) {
        if (!texto.isEmpty()) p.Imp(linha, coluna, texto);
    };
    auto comp = [&](int linha, int coluna, const QString& texto) {
        if (!texto.isEmpty()) p.ImpF(linha, coluna, texto, Comprimido);
    };
    // Right-aligns by its last column: 1234,50 has 7 characters, so ending at 83 it starts at 77.
    // Text too long for the space starts at column 1 rather than before the page.
    auto direita = [&](int linha, int fim, const QString& texto) {
        if (!texto.isEmpty()) p.Imp(linha, std::max(1, fim - int(texto.size()) + 1), texto);
    };
    imp(3, 77, seis(v("NUMERO_CTRC")));
    imp(6, 79, t("CODIGO_FRETE"));
    imp(7, 57, cidadeEmpresa);
    // Day, month and year go into separate boxes, cut from the fixed dd/MM/yyyy layout at
    // positions 0, 3 and 6. Without a date the text is empty and all three are skipped.
    const QString emissao = v("DATA_EMISSAO").toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    imp(7, 74, emissao.mid(0, 2));
    imp(7, 78, emissao.mid(3, 2));
    imp(7, 81, emissao.mid(6, 4));

    imp(9, 13, t("NOME_REMETENTE"));
    if (v("PROPRIEDADE_RURAL_REMETENTE").toInt() != 1) {
        imp(10, 13, t("END_REMETENTE"));
        imp(11, 13, t("CIDADE_REMETENTE"));
        imp(11, 65, t("UF_REMETENTE"));
        imp(12, 13, t("CPF_CNPJ_REMETENTE"));
        imp(12, 61, t("RG_INSC_REMETENTE"));
    } else {
        const Propriedade pr = lePropriedade(s, v("ID_PROPRIEDADE_REMETENTE"));
        imp(10, 13, pr.nome);
        imp(11, 13, pr.cidade);
        imp(11, 65, pr.uf);
        imp(12, 13, pr.cpf);
        imp(12, 61, pr.inscricao);
    }

    imp(14, 13, t("NOME_DESTINATARIO"));
    // For the recipient, the address, city and state stored on the bill win; the entity's or the
    // property's data only fills what is null or empty there. The sender has no such override.
    auto ouNulo = [&](const char* c, const QString& alternativa) { return v(c).isNull() || t(c).isEmpty() ? alternativa : t(c); };
    if (v("PROPRIEDADE_RURAL_DESTINATARIO").toInt() != 1) {
        imp(15, 13, ouNulo("ENDERECO_DESTINATARIO", t("END_DESTIN")));
        imp(16, 13, ouNulo("CIDADE_DESTINATARIO", t("CID_DESTIN")));
        imp(16, 65, ouNulo("UF_DESTINATARIO", t("UF_DESTIN")));
        imp(17, 13, t("CPF_CNPJ_DESTINATARIO"));
        imp(17, 61, t("RG_INSC_DESTINATARIO"));
    } else {
        const Propriedade pr = lePropriedade(s, v("ID_PROPRIEDADE_DESTINATARIO"));
        imp(15, 13, ouNulo("ENDERECO_DESTINATARIO", pr.nome));
        imp(16, 13, ouNulo("CIDADE_DESTINATARIO", pr.cidade));
        imp(16, 65, ouNulo("UF_DESTINATARIO", pr.uf));
        imp(17, 13, pr.cpf);
        imp(17, 61, pr.inscricao);
    }

    comp(19, 8, t("NOME_CONSIGNATARIO").left(48));
    comp(20, 8, t("ENDERECO_CONSIGNATARIO").left(48));
    // The test is needed because the separator makes this text non-empty: without a consignee a
    // lone hyphen would be printed.
    if (!v("ID_ENTIDADE_CONSIGNATARIO").isNull())
        comp(21, 8, t("CIDADE_CONSIGNATARIO").left(48) + QStringLiteral(" - ") + t("UF_CONSIGNATARIO"));
    // Marks one of two boxes: column 15 when QUEMPAGA is 0, column 26 for other values.
    imp(22, v("QUEMPAGA").toInt() == 0 ? 15 : 26, QStringLiteral("X"));
    QString documentos;
    if (!t("CPF_CNPJ_CONSIGNATARIO").isEmpty()) documentos += QStringLiteral("CNPJ:") + t("CPF_CNPJ_CONSIGNATARIO");
    if (!t("RG_INSC_CONSIGNATARIO").isEmpty()) documentos += QStringLiteral(" I.E.:") + t("RG_INSC_CONSIGNATARIO");
    comp(23, 18, documentos);
    imp(23, 77, seis(v("NUMERO_CTRC")));

    imp(27, 5, t("DESCRICAO_NATUREZA"));
    imp(27, 20, QString::number(v("QTDE_VOLUMES").toLongLong()));
    imp(27, 29, t("ESPECIE"));
    imp(27, 47, dec(v("PESO_FATURA"), 2));
    imp(27, 57, t("M3_LITROS"));
    imp(27, 62, seis(v("NOTA_TRANSPORTADA")));
    direita(27, 83, dec(v("TOTAL_FATURA"), 2));

    imp(31, 5, t("MARCA_VEICULO"));
    imp(31, 25, t("PLACA"));
    direita(31, 55, t("CIDADE_PLACA"));
    direita(31, 79, t("UF_CIDADE_PLACA"));

    comp(35, 5, dec(v("PESO_FRETE"), 2));
    imp(35, 16, dec(v("VALOR_SUBTOTAL"), 2));
    comp(35, 26, dec(v("VALOR_SEC_CAT"), 2));
    comp(35, 29, dec(v("VALOR_DESPESAS"), 2));
    comp(35, 32, dec(v("VALOR_PEDAGIO"), 2));
    comp(35, 35, dec(v("VALOR_OUTROS"), 2));
    imp(35, 44, dec(v("VALOR_TOTAL"), 2));
    // With no rate the tax boxes must stay blank, and dec would print 0,00 in them.
    if (v("ALIQUOTA").toDouble() > 0) {
        imp(35, 59, dec(v("BASE_CALCULO"), 2));
        imp(35, 68, dec(v("ALIQUOTA"), 1));
        imp(35, 79, dec(v("VALOR_ICMS"), 2));
    }

    imp(38, 6, t("CIDADE_COLETA"));
    imp(38, 46, t("CIDADE_ENTREGA"));

    const QString obs = ObservacaoImpressaCTRC(l);
    comp(40, 59, obs.mid(0, 54));
    // After the first 54 characters come slices of 56: i = 0 starts at 54 and i = 5 at 334, ending
    // at 390. For shorter text the later slices are empty and comp skips them.
    for (int i = 0; i < 6; ++i) comp(41 + i, 57, obs.mid(54 + 56 * i, 56));
}

}  // namespace shipments
