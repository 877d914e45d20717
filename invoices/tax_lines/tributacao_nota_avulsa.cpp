/*
 * Applies the rules for a manual note's outgoing tax lines and stores them, working on a NotaLinha
 * row and, for the dialog, an EstadoTributacao. The field rules change only those two objects,
 * apart from the tax type rule, which also looks up a description. A save first runs the checks,
 * which throw RecusaNota and fill display columns in the row, and then writes inside a
 * transaction. Save and delete open their own transaction only when none is active, and then alone
 * commit it or roll it back. The generated tax types 1, 2, 3, 4 and 11 are excluded in three
 * separate places that must stay in step.
 */
#include "invoices/tax_lines/tributacao_nota_avulsa.h"

#include <cmath>
#include <stdexcept>

namespace invoices {

namespace {

// Must equal the object name of the dialog's nature edit, because the dialog looks up the control
// to focus by this text.
const QString kNatureza = QStringLiteral("DBEdit1");
const QString kRecusaNatureza = QStringLiteral("Natureza de Operação inexistente !");

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Null counts as 0 here and in numero(), so a row without a code falls into the branches for
// unlisted codes. Rounding lets a code held as a double, such as 5.0, compare as 5.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : int(std::lround(v.toDouble())); }
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
// Two decimals, as the NUMBER(15,2) columns keep them.
double centavos(double v) { return std::round(v * 100) / 100; }

}  // namespace

int LinhasTributacao(hostdb::Session& s, const QVariant& nota) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                    {{"N", nota}})
        .toInt();
}

// The order of the conditions matters: lines are counted only when utilizaNfe is not 1, and the
// question is asked only when there are no lines and reprocesso is 1. An empty `pergunta` counts
// as a no.
bool GerarTributacaoNota(hostdb::Session& s, const QVariant& nota, int utilizaNfe, int reprocesso,
                         const std::function<bool()>& pergunta) {
    if (utilizaNfe != 1 && LinhasTributacao(s, nota) == 0 && (reprocesso != 1 || !pergunta || !pergunta()))
        return false;
    s.execute(QStringLiteral("BEGIN /*PRG#4488*/ KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA("
                             ":SEQUENCIAL_NOTA_SAIDA); END;"),
              {{"SEQUENCIAL_NOTA_SAIDA", nota}});
    return true;
}

QString UfNota(hostdb::Session& s, const QVariant& nota) {
    return s.scalar(QStringLiteral("SELECT /*PRG#4488*/ UF UF_CLIENTE_FORNECEDOR FROM KARVO_MAT.NOTA_SAIDA "
                                   "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
                    {{"sequencial_nota_saida", nota}})
        .toString()
        .trimmed();
}

// The state on the note decides which TIPO_NATUREZA is accepted. For a company in SP, a note to SP
// needs DE, one to EX needs EI and one to RJ needs FE. The last test leaves out EX because the one
// before it has settled that case. SqlNaturezasTributacao() makes the same choice for the look-up,
// so both must change together.
QString ChecaNaturezaSaida(hostdb::Session& s, const QString& codigo, const QString& ufEmpresa, const QVariant& nota,
                           const QString& campo) {
    const QString uf = UfNota(s, nota);
    bool ok = false;
    const double n = codigo.trimmed().toDouble(&ok);
    if (!ok) throw RecusaNota(RecusaNota::Tipo::Erro, kRecusaNatureza, campo);
    auto q = s.prepare(QStringLiteral("SELECT TIPO_NATUREZA, UPPER(NOME) FROM KARVO_MAT.NATUREZA_OPERACAO "
                                      "WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"));
    q->bind("C", n);
    q->execute();
    if (!q->next()) throw RecusaNota(RecusaNota::Tipo::Erro, kRecusaNatureza, campo);
    const QString tipo = q->value(0).toString().trimmed();
    const QString nome = q->value(1).toString();
    if (ufEmpresa == uf && tipo != u"DE")
        throw RecusaNota(RecusaNota::Tipo::Erro,
                         QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"),
                         campo);
    if (uf == u"EX" && tipo != u"EI")
        throw RecusaNota(RecusaNota::Tipo::Erro,
                         QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"),
                         campo);
    if (ufEmpresa != uf && tipo != u"FE" && uf != u"EX")
        throw RecusaNota(RecusaNota::Tipo::Erro,
                         QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"), campo);
    return nome;
}

QString DescricaoTipoTributacao(int codigo) {
    switch (codigo) {
    case 1: return QStringLiteral("Tributado");
    case 2: return QStringLiteral("Isentas");
    case 3: return QStringLiteral("Outras");
    case 5: return QStringLiteral("Substituicao");
    default: return {};
    }
}

// With the rate in percent, rate times base is already the tax in cents, so rounding it to a whole
// number rounds the tax to cents. Rate 12 on 150.55 gives 1806.6, then 1807, then 18.07.
double ImpostoDebitado(double aliquota, double base) { return std::nearbyint(aliquota * base) / 100; }

// The key is drawn from the sequence at once, so a line that is never saved leaves a gap in the
// numbering.
NotaLinha NovaLinhaTributacao(hostdb::Session& s, const QVariant& nota) {
    NotaLinha l;
    l.insercao = true;
    l.valores = {{"SEQUENCIAL_TRIBUTACAO_SAIDA", s.scalar(QStringLiteral("SELECT KARVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL FROM DUAL"))},
                 {"SEQUENCIAL_NOTA_SAIDA", nota},
                 {"CODIGO_TIPO_TRIBUTACAO", 1},
                 {"BASE_CALCULO", 0.0},
                 {"ALIQUOTA", 0.0},
                 {"IMPOSTO_DEBITADO", 0.0}};
    return l;
}

// Changes the row as it goes: the nature columns are already filled when a tax type is refused. It
// throws at the first failed check, the nature before the tax type.
void ChecaLinhaTributacao(hostdb::Session& s, NotaLinha& linha, const QString& textoNatureza,
                          const ContextoTributacao& c) {
    const QString nome = [&] {
        // The name as stored, not upper-cased, for the line's columns.
        ChecaNaturezaSaida(s, textoNatureza, c.ufEmpresa, c.nota, kNatureza);
        return s.scalar(QStringLiteral("SELECT NOME FROM KARVO_MAT.NATUREZA_OPERACAO "
                                       "WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
                        {{"C", textoNatureza.trimmed().toDouble()}})
            .toString();
    }();
    // The conversion needs no success flag, because ChecaNaturezaSaida() has already refused text
    // that is not a number. Code 5102 gives a combined column starting with "5102 - ".
    const double codigo = textoNatureza.trimmed().toDouble();
    linha.set("CODIGO_NATUREZA_OPERACAO", codigo);
    linha.set("NOME_NATUREZA_OPERACAO", nome);
    linha.set("CODIGO_NOME_NATUREZA_OPERACAO", QString::number(codigo, 'f', 0) + " - " + nome);
    linha.set("DESCRICAO_TIPO_TRIBUTACAO", DescricaoTipoTributacao(inteiro(linha.v("CODIGO_TIPO_TRIBUTACAO"))));
    const QVariant tipo = linha.v("CODIGO_TIPO_IMPOSTO");
    // An empty type counts as 0 without a query and so gets the same refusal as a type that the
    // company's country lacks or that is not marked SAIDA.
    const int doPais =
        vazio(tipo) ? 0
                    : s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.TIPO_IMPOSTO T "
                                              "  JOIN KARVO_FIS.PAIS_TIPO_IMPOSTO P ON P.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO "
                                              "  JOIN KARVO_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS "
                                              " WHERE E.CODIGO_EMPRESA = :E AND T.CODIGO_TIPO_IMPOSTO = :T AND T.SAIDA = 1"),
                               {{"E", c.codigoEmpresa}, {"T", numero(tipo)}})
                          .toInt();
    if (doPais == 0) throw RecusaNota(RecusaNota::Tipo::Erro, QStringLiteral("Tipo imposto inválido !"), QStringLiteral("DBEdit3"));
    const int t = inteiro(tipo);
    // These types may well exist for the country, so they pass the count above and need their own
    // refusal. The same list stands in SaiTipoImposto() and SqlTiposImpostoTributacao().
    if (t == 1 || t == 2 || t == 3 || t == 4 || t == 11)
        throw RecusaNota(RecusaNota::Tipo::Erro,
                         QStringLiteral("Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"),
                         QStringLiteral("DBEdit3"));
}

// The checks run before begin(), so a refusal never leaves a transaction open. If the caller
// already has one, this neither commits nor rolls back, and the exception tells the caller to
// decide.
void GravaLinhaTributacao(hostdb::Session& s, NotaLinha& linha, const QString& textoNatureza,
                          const ContextoTributacao& c) {
    ChecaLinhaTributacao(s, linha, textoNatureza, c);
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // Tax type, classification and amounts turn null into 0, while the remarks and the
        // corresponding rate are bound as they are and may stay null. Only base and tax are
        // rounded to cents; the rate keeps its decimals.
        const hostdb::Params p{{"S", linha.v("SEQUENCIAL_TRIBUTACAO_SAIDA")},
                               {"N", linha.v("SEQUENCIAL_NOTA_SAIDA")},
                               {"NAT", linha.v("CODIGO_NATUREZA_OPERACAO")},
                               {"TI", numero(linha.v("CODIGO_TIPO_IMPOSTO"))},
                               {"TT", inteiro(linha.v("CODIGO_TIPO_TRIBUTACAO"))},
                               {"B", centavos(numero(linha.v("BASE_CALCULO")))},
                               {"A", numero(linha.v("ALIQUOTA"))},
                               {"V", centavos(numero(linha.v("IMPOSTO_DEBITADO")))},
                               {"O", linha.v("OBSERVACOES")},
                               {"C", linha.v("ALIQUOTA_ICMS_CORRESP")}};
        const int n = linha.insercao
                          ? s.execute(QStringLiteral("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, "
                                                     "SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
                                                     "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, "
                                                     "OBSERVACOES, ALIQUOTA_ICMS_CORRESP) VALUES (:S, :N, :NAT, :TI, :TT, "
                                                     ":B, :A, :V, :O, :C)"),
                                      p)
                          : s.execute(QStringLiteral("UPDATE KARVO_FIS.TRIBUTACAO_SAIDA SET SEQUENCIAL_NOTA_SAIDA = :N, "
                                                     "CODIGO_NATUREZA_OPERACAO = :NAT, CODIGO_TIPO_IMPOSTO = :TI, "
                                                     "CODIGO_TIPO_TRIBUTACAO = :TT, BASE_CALCULO = :B, ALIQUOTA = :A, "
                                                     "IMPOSTO_DEBITADO = :V, OBSERVACOES = :O, ALIQUOTA_ICMS_CORRESP = :C "
                                                     "WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :S"),
                                      p);
        // An UPDATE whose key no longer exists touches 0 rows without a database error, so the
        // count is what reveals it.
        if (n != 1) throw std::runtime_error("a linha de tributação não foi gravada");
        // The bound tax is never null, because numero() turns null into 0, so a null here is
        // treated as a failed write.
        const QVariant lido = s.scalar(QStringLiteral("SELECT IMPOSTO_DEBITADO FROM KARVO_FIS.TRIBUTACAO_SAIDA "
                                                      "WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :S"),
                                       {{"S", linha.v("SEQUENCIAL_TRIBUTACAO_SAIDA")}});
        if (lido.isNull()) throw std::runtime_error("a linha de tributação gravada não foi lida de volta");
        if (propria) s.commit();
    } catch (...) {
        // The transaction may already have ended when commit() throws, hence the second test
        // before the rollback.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
    // Done only after success: a failed insert keeps `insercao` set, so a retry inserts again
    // instead of updating a row that is not there.
    linha.insercao = false;
    linha.antigos = linha.valores;
}

// Deleting no row is treated as a failure, so a repeated delete of the same key throws.
void ExcluiLinhaTributacao(hostdb::Session& s, const QVariant& sequencial) {
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        if (s.execute(QStringLiteral("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :S"),
                      {{"S", sequencial}}) != 1)
            throw std::runtime_error("a linha de tributação não foi excluída");
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

// Both conditions are needed to lock a line: origin 'A' with utilizaNfe 0 can be changed, and so
// can a null origin with utilizaNfe 1.
bool LinhaAlteravel(const QVariant& origem, int utilizaNfe) {
    return !(origem.toString().trimmed() == u"A" && utilizaNfe == 1);
}

// Base 200 at rate 18 sets the tax to 36. With base 0 the tax already in the row stays, so a typed
// amount is not wiped.
void SaiAliquota(NotaLinha& linha) {
    const double base = numero(linha.v("BASE_CALCULO"));
    if (base != 0) linha.set("IMPOSTO_DEBITADO", ImpostoDebitado(numero(linha.v("ALIQUOTA")), base));
}

// Any code but 1, a null one included, sets the rate to 0 and locks it. SaiAliquota() then brings
// the tax to 0 too, unless the base is 0, when the tax is left as it was.
void SaiClassificacao(NotaLinha& linha, EstadoTributacao& e) {
    if (inteiro(linha.v("CODIGO_TIPO_TRIBUTACAO")) != 1) {
        e.aliquotaLeitura = true;
        e.corAliquotaLeitura = CorTributacao::BtnFace;
        linha.set("ALIQUOTA", 0.0);
        SaiAliquota(linha);
    } else {
        e.aliquotaLeitura = false;
        e.corAliquotaLeitura = CorTributacao::Janela;
    }
}

namespace {
// A line of another tax type than ICMS offers no substitution.
void substituicao(NotaLinha& linha, EstadoTributacao& e) {
    const QVariant tipo = linha.v("CODIGO_TIPO_IMPOSTO");
    // An empty type keeps the option, so the classification can be chosen before the tax type. For
    // other types than 1, code 5 falls back to 1, because its button is disabled.
    e.substituicao = vazio(tipo) || inteiro(tipo) == 1;
    if (!e.substituicao && inteiro(linha.v("CODIGO_TIPO_TRIBUTACAO")) == 5) linha.set("CODIGO_TIPO_TRIBUTACAO", 1);
}
}  // namespace

// Sets the caption, enabled flags and colours from the classification, then from the tax type. It
// leaves aliquotaLeitura alone, which belongs to SaiClassificacao().
void HabilitaTributacao(NotaLinha& linha, EstadoTributacao& e) {
    const int tt = inteiro(linha.v("CODIGO_TIPO_TRIBUTACAO"));
    auto liga = [](bool& campo, CorTributacao& cor, bool on, CorTributacao desligado) {
        campo = on;
        cor = on ? CorTributacao::Janela : desligado;
    };
    switch (tt) {
    case 2:
    case 3:
        e.legendaBase = tt == 2 ? QStringLiteral("Valor Isentas") : QStringLiteral("Valor Outras");
        linha.set("ALIQUOTA", 0.0);
        linha.set("IMPOSTO_DEBITADO", 0.0);
        liga(e.aliquota, e.corAliquota, false, CorTributacao::Menu);
        liga(e.imposto, e.corImposto, false, CorTributacao::Menu);
        break;
    case 5:
        e.legendaBase = QStringLiteral("Base Cálculo");
        // Substitution disables the rate but leaves the tax open for typing. The rate's value is
        // not touched here.
        liga(e.aliquota, e.corAliquota, false, CorTributacao::BordaInativa);
        liga(e.imposto, e.corImposto, true, CorTributacao::Menu);
        break;
    // Takes code 1 and codes without a case of their own, such as 0 or 4.
    default:
        e.legendaBase = QStringLiteral("Base Cálculo");
        liga(e.aliquota, e.corAliquota, true, CorTributacao::Menu);
        liga(e.imposto, e.corImposto, true, CorTributacao::Menu);
        break;
    }
    const int tipo = inteiro(linha.v("CODIGO_TIPO_IMPOSTO"));
    // Type 1 has a corresponding rate under every classification, type 2 only under 2 or 3. So
    // type 2 with code 1 disables the field.
    const bool corresp = tipo == 1 || (tipo == 2 && (tt == 2 || tt == 3));
    liga(e.correspondente, e.corCorrespondente, corresp, CorTributacao::Menu);
    // The dialog does not read a disabled edit, so without this reset an earlier rate would stay
    // in the row and be saved.
    if (!corresp) linha.set("ALIQUOTA_ICMS_CORRESP", QVariant());
    substituicao(linha, e);
}

void SaiTipoImposto(hostdb::Session& s, NotaLinha& linha, EstadoTributacao& e) {
    const QVariant tipo = linha.v("CODIGO_TIPO_IMPOSTO");
    linha.set("DESCRICAO_TIPO_IMPOSTO",
              vazio(tipo) ? QVariant()
                          : s.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :T "
                                                    "AND CODIGO_TIPO_IMPOSTO NOT IN (1,2,3,4,11)"),
                                     {{"T", numero(tipo)}}));
    // An empty type counts as 0 here, so leaving the field blank turns the option off and moves
    // code 5 to 1.
    e.substituicao = inteiro(tipo) == 1;
    if (!e.substituicao && inteiro(linha.v("CODIGO_TIPO_TRIBUTACAO")) == 5) linha.set("CODIGO_TIPO_TRIBUTACAO", 1);
}

// The text put into the query is one of three fixed literals, picked by comparing the two states.
// The first column is the name and the second the code.
QString SqlNaturezasTributacao(hostdb::Session& s, const QString& ufEmpresaNota, const QVariant& nota) {
    const QString uf = UfNota(s, nota);
    const QString tipo = ufEmpresaNota == uf ? QStringLiteral("DE") : uf == u"EX" ? QStringLiteral("EI") : QStringLiteral("FE");
    return QStringLiteral("SELECT /*PRG#4488*/ UPPER(NOME) \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" "
                          "FROM KARVO_MAT.NATUREZA_OPERACAO WHERE TIPO_NATUREZA = '%1' AND OPERACAO = 'S' "
                          "ORDER BY NOME")
        .arg(tipo);
}

// The caller must bind :codigo_empresa. The country, SAIDA and excluded types match the tests in
// ChecaLinhaTributacao(), so that a listed type is not refused on saving.
QString SqlTiposImpostoTributacao() {
    return QStringLiteral(
        "SELECT /*PRG#4488*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\" FROM KARVO_FIS.TIPO_IMPOSTO T "
        "  JOIN KARVO_FIS.PAIS_TIPO_IMPOSTO PT ON PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO "
        "  JOIN KARVO_FIS.PAIS P ON P.ID_PAIS = PT.ID_PAIS "
        "  JOIN KARVO_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS "
        " WHERE E.CODIGO_EMPRESA = :codigo_empresa AND T.SAIDA = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1,2,3,4,11) "
        " ORDER BY T.CODIGO_TIPO_IMPOSTO");
}

}  // namespace invoices
