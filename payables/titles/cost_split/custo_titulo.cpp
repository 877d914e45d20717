/*
 * Decides whether the cost split of a payable title may be changed, checks one split row, compares
 * the split's total with the title's value, and regenerates a split from the entry note. The
 * checks show nothing themselves: they return a Recusa with the message, or nullopt when there is
 * no objection. VerificaCusto is the centre; it runs numbered steps in order, stops at the first
 * refusal, and relies on the user's grants, LeContaContabil and BloqueioNotaEntrada. It also
 * alters the row on the way. With `unificado` set, CODIGO_EMPENHO is matched against the CONTA of
 * the chart of accounts as well as against the commitments.
 */
#include "payables/titles/cost_split/custo_titulo.h"

#include <data/data.h>
#include <data/format.h>

#include <cmath>

namespace payables {

namespace {

// A field the dataset lacks reads as null instead of raising, so a misspelt name passes silently
// as an empty value.
QVariant campo(TDataSet& d, const char* nome) {
    TField* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}
QString texto(TDataSet& d, const char* nome) { return campo(d, nome).toString().trimmed(); }
// Null, empty text and blanks alone are all empty; a zero is not, since its text is "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The queries compare USERNAME exactly, so the name is brought to trimmed upper case first.
QString usuario(hostdb::Session& s) { return s.user().trimmed().toUpper(); }

QVariant configuracao(hostdb::Session& s, const QString& coluna) {
    // A column name cannot be a bind, so it goes into the statement as text; the callers here pass
    // literals.
    return s.scalar("SELECT " + coluna + " FROM KARVO.CONFIG_KARVO");
}

// The cost objects granted to the session's user, as a condition on O.
const char* kObjetoDoUsuario =
    " EXISTS (SELECT 1 FROM KARVO_GER.OBJETO_CUSTO_FUNCIONARIO OF_, KARVO_RH.FUNCIONARIO F_ "
    "          WHERE OF_.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F_.CODIGO_FUNCIONARIO = OF_.CODIGO_FUNCIONARIO "
    "            AND F_.USERNAME = :USUARIO) ";

// Rows of EMPENHO_CONTA for the commitment and company whose cost object is
// granted to the user (and is the given one when `objeto` is set).
int empenhoObjetos(hostdb::Session& s, const QVariant& empenho, const QVariant& empresa, const QVariant* objeto) {
    // The text must end in AND and name the cost object table O, because the appended condition
    // refers to O and to :USUARIO.
    QString sql = QString::fromLatin1(
                      "SELECT COUNT(*) FROM KARVO_GER.EMPENHO_CONTA EC, KARVO_GER.OBJETO_CUSTO O "
                      " WHERE EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :C "
                      "   AND O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND") +
                  kObjetoDoUsuario;
    hostdb::Params p{{"E", empenho}, {"C", empresa}, {"USUARIO", usuario(s)}};
    // A null pointer means no filter on the object. A pointer to an empty value still adds the
    // filter, and since nothing equals NULL in SQL the count is then 0.
    if (objeto) {
        sql += " AND EC.CODIGO_OBJETO_CUSTO = :O";
        p.push_back({"O", *objeto});
    }
    return s.scalar(sql, p).toInt();
}

// Active cost objects granted to the user listed for the account whose CONTA
// is the commitment (and the given object when set).
int contaObjetos(hostdb::Session& s, const QVariant& empenho, const QVariant& empresa, const QVariant* objeto) {
    // The company list holds :C itself and the companies that register :C as a branch. If 12 is a
    // branch of 10, asking for 12 counts the rows of both 12 and 10. Unlike empenhoObjetos, this
    // also leaves out inactive objects.
    QString sql = QString::fromLatin1(
                      "SELECT COUNT(*) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, KARVO_GER.OBJETO_CUSTO O "
                      " WHERE CO.CONTA = :E AND CO.CODIGO_EMPRESA IN (SELECT :C FROM DUAL UNION ALL "
                      "       SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :C) "
                      "   AND O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1 AND") +
                  kObjetoDoUsuario;
    hostdb::Params p{{"E", empenho}, {"C", empresa}, {"USUARIO", usuario(s)}};
    if (objeto) {
        sql += " AND CO.CODIGO_OBJETO_CUSTO = :O";
        p.push_back({"O", *objeto});
    }
    return s.scalar(sql, p).toInt();
}

}  // namespace

// VerificaRateio compares totals through this text, so changing the number of decimals also
// changes which differences it accepts.
QString FormataValorRateio(double valor) { return FormatFloat("##,###,###,##0.00", valor); }

// Two gates in sequence. The first applies to every call; the second applies to payment approval,
// with a status of "A" or "V" and an origin other than "P".
std::optional<Recusa> PermissaoDistribuicao(hostdb::Session& s, AcaoDistribuicao acao, bool aprovacaoPagamento,
                                            const QString& situacaoAprovacao, const QString& origem) {
    static const char* const verbos[] = {"adicionar", "alterar", "excluir"};
    // The enum value is the index, so the verbs must stay in the order of AcaoDistribuicao.
    const QString verbo = QString::fromLatin1(verbos[int(acao)]);
    const QVariant pode = s.scalar("SELECT PERMITE_EXCLUIR_DISTRIB_FIN FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U",
                                   {{"U", usuario(s)}});
    // A missing employee row or a null column refuses here: this permission has to be granted.
    if (pode.isNull() || pode.toInt() == 0)
        return Recusa{Recusa::Informacao,
                      QStringLiteral("Usuário não possui permissão para ") + verbo + " a Distribuição Financeira !"};
    if (!aprovacaoPagamento || (situacaoAprovacao != "A" && situacaoAprovacao != "V") || origem == "P")
        return std::nullopt;
    const QVariant altera = s.scalar("SELECT ALTERAR_DISTRIBUICAO FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U",
                                     {{"U", usuario(s)}});
    // The default is reversed for this one: null lets the action through and an explicit 0 refuses
    // it.
    if (!altera.isNull() && altera.toInt() == 0)
        return Recusa{Recusa::Informacao, QStringLiteral("Usuário não possui permissão para ") + verbo +
                                              " a Distribuição Financeira de Títulos Aprovados ou Vistados !"};
    return std::nullopt;
}

// An empty code or an unknown account returns the default structure, with `existe` not set by this
// method.
ContaContabilEmpenho LeContaContabil(hostdb::Session& s, const QVariant& codigoEmpenho, const QVariant& empresa) {
    ContaContabilEmpenho c;
    if (vazio(codigoEmpenho)) return c;
    // The account may belong to the company or to one that registers it as a branch. The ordering
    // puts the company's own account first, so the single next() below prefers it and falls back
    // on the other.
    auto q = s.prepare(
        "SELECT NVL(CC.POSSUI_CENTRO_CUSTO, 0), CC.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.CODIGO_EMPRESA "
        "  FROM KARVO_FIS.CONTA_CONTABIL CC "
        " WHERE CC.CONTA = :E AND (CC.CODIGO_EMPRESA = :C OR CC.CODIGO_EMPRESA IN "
        "       (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :C)) "
        " ORDER BY CASE WHEN CC.CODIGO_EMPRESA = :C THEN 0 ELSE 1 END");
    q->bind("E", codigoEmpenho);
    q->bind("C", empresa);
    q->execute();
    if (!q->next()) return c;
    c.existe = true;
    c.possuiCentroCusto = q->value(0).toInt();
    c.codigoContaContabil = q->value(1);
    c.conta = q->value(2);
    // The company that owns the account found, which may differ from `empresa`; the cost objects
    // are listed under this one.
    const QVariant dona = q->value(3);
    // Releases the first statement once its four values have been taken out.
    q.reset();
    auto o = s.prepare(
        "SELECT CO.CODIGO_OBJETO_CUSTO, O.DESCRICAO FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO "
        "  LEFT JOIN KARVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO "
        " WHERE CO.CODIGO_EMPRESA = :C AND CO.CONTA = :E ORDER BY CO.CODIGO_OBJETO_CUSTO");
    o->bind("C", dona);
    o->bind("E", c.conta);
    o->execute();
    while (o->next()) {
        // Every row is counted, but just the first one's code and description are kept.
        if (++c.possuiObjetoCusto == 1) {
            c.codigoObjetoCusto = o->value(0);
            c.descricaoObjeto = o->value(1).toString();
        }
    }
    // An object is offered only when there is no choice to make. One row with object 100 returns
    // 100; rows 100 and 200 return a count of 2 and no object.
    if (c.possuiObjetoCusto != 1) {
        c.codigoObjetoCusto = QVariant();
        c.descricaoObjeto.clear();
    }
    return c;
}

QString DescricaoEmpenho(hostdb::Session& s, const QVariant& codigoEmpenho) {
    if (vazio(codigoEmpenho)) return {};
    const QVariant d =
        s.scalar("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", codigoEmpenho}});
    // A missing commitment and one with a null description both give empty text. Otherwise code
    // 120 with "Energia" reads "(120) Energia".
    if (d.isNull()) return {};
    return "(" + codigoEmpenho.toString().trimmed() + ") " + d.toString().trimmed();
}

QString TextoContaContabil(hostdb::Session& s, const QVariant& empenho, const QVariant& empresa,
                           const QVariant& objeto) {
    // The account is derived by the database function from commitment, company and object
    // together, so without a commitment or an object there is nothing to look up.
    if (vazio(empenho) || vazio(objeto)) return {};
    auto q = s.prepare(
        "SELECT CC.CONTA, CC.DESCRICAO FROM KARVO_FIS.CONTA_CONTABIL CC "
        " WHERE CC.CONTA = KARVO_FIN.PROCURA_CONTA_EMPENHO(:E, :C, :O) AND CC.CODIGO_EMPRESA = :C");
    q->bind("E", empenho);
    q->bind("C", empresa);
    q->bind("O", objeto);
    q->execute();
    if (!q->next()) return {};
    return q->value(0).toString() + " - " + q->value(1).toString();
}

// Kept in one place for the refusal in VerificaCusto and for callers that test BloqueioNotaEntrada
// themselves.
QString MensagemBloqueioNotaEntrada() {
    return QStringLiteral(
        "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, "
        "é necessário ajustar a Distribuição Financeira da Nota!");
}

bool BloqueioNotaEntrada(hostdb::Session& s, TDataSet& titulo) {
    const QVariant nota = campo(titulo, "SEQUENCIAL_NOTA_ENTRADA");
    // Two origins must be "M": the title's here and the note's below. A title without a note is
    // never blocked.
    if (vazio(nota) || texto(titulo, "ORIGEM") != "M") return false;
    auto q = s.prepare(
        "SELECT N.ORIGEM, N.DATA_ENTRADA, C.DATA_SISTEMA_CUSTO_NE FROM KARVO_MAT.NOTA_ENTRADA N, KARVO.CONFIG_KARVO C "
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N");
    q->bind("N", nota);
    q->execute();
    if (!q->next()) return false;
    const QString origemNota = q->value(0).toString();
    const QDateTime entrada = q->value(1).toDateTime(), corte = q->value(2).toDateTime();
    // Either date missing means no block. The times are dropped, so a note entered at 09:00 on the
    // cut-off day is blocked even when the cut-off says 14:00.
    return origemNota == "M" && corte.isValid() && entrada.isValid() && corte.date() <= entrada.date();
}

// Returns the first refusal found. The row must be in edit or insert, because steps 6 and 8 write
// to its fields. A refusal at step 7 can therefore leave the cost object already cleared by step
// 6.
std::optional<Recusa> VerificaCusto(hostdb::Session& s, TDataSet& custo, TDataSet& titulo, bool unificado,
                                    const QString& usuarioLiberacao) {
    const QVariant empenho = campo(custo, "CODIGO_EMPENHO");
    QVariant objeto = campo(custo, "CODIGO_OBJETO_CUSTO");
    const bool temObjeto = !vazio(objeto);
    const QVariant empresa = campo(titulo, "CODIGO_EMPRESA");
    // Outside the unified chart this stays at its defaults and no account is read.
    const ContaContabilEmpenho conta = unificado ? LeContaContabil(s, empenho, empresa) : ContaContabilEmpenho{};
    // With the unified chart, a missing grant refuses only for accounts listing several objects.
    // For an account with one object or none, steps 1 to 3 let the row through.
    const bool variosObjetos = conta.possuiObjetoCusto > 1;
    // Fixes the level and the field for the warnings of steps 1 to 3; the later refusals choose
    // their own.
    auto aviso = [](const char* m) { return Recusa{Recusa::Aviso, QString::fromUtf8(m), "CODIGO_EMPENHO"}; };

    // 1. The commitment and the cost object granted to the user.
    if (configuracao(s, "CALCULO_FATURAMENTO").toString() != "METODO_C") {
        if (!unificado && empenhoObjetos(s, empenho, empresa, nullptr) == 0)
            return aviso("Empenho Inexistente ou não permitido para o usuário!");
        // A count of 0 refuses when the account lists two objects, and passes when it lists one.
        if (unificado && contaObjetos(s, empenho, empresa, nullptr) == 0 && variosObjetos)
            return aviso("Conta Contábil Inexistente ou não permitida para o usuário!");
        if (temObjeto) {
            if (!unificado && empenhoObjetos(s, empenho, empresa, &objeto) == 0)
                return aviso("Objeto Custo Inexistente ou não permitido para o usuário!");
            if (unificado && contaObjetos(s, empenho, empresa, &objeto) == 0 && variosObjetos)
                return aviso("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
                             "verifique no Plano de Contas Unificado, aba Objeto Custo!");
        }
    }
    // 2. Commitment and cost object belong together (an empty object matches none).
    if (!unificado) {
        // The commitment must also be active and of financial type 1. A null result means no such
        // pair exists.
        const QVariant par = s.scalar(
            "SELECT 1 FROM KARVO_GER.EMPENHO_CONTA EC, KARVO_GER.EMPENHO E "
            " WHERE EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :C AND EC.CODIGO_OBJETO_CUSTO = :O "
            "   AND E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1",
            {{"E", empenho}, {"C", empresa}, {"O", objeto}});
        if (par.isNull()) return aviso("Empenho não cadastrado ou não permitido para o objeto de custo!");
    } else if (variosObjetos) {
        const QVariant par = s.scalar(
            "SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CONTA = :E AND CODIGO_OBJETO_CUSTO = :O",
            {{"E", empenho}, {"O", objeto}});
        if (par.isNull()) return aviso("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    }
    // 3. The grant again, in every configuration.
    if (temObjeto) {
        // Step 1 is skipped under one configuration value, so for those installations this is the
        // first test of the user's grant on the object.
        const bool ok = unificado ? contaObjetos(s, empenho, empresa, &objeto) > 0
                                  : empenhoObjetos(s, empenho, empresa, &objeto) > 0;
        if (!ok && (!unificado || variosObjetos))
            return aviso("Objeto Custo não cadastrado ou não permitido para o usuário!");
    }
    // 4. The commitment's group.
    const QString grupo = s.scalar("SELECT G.TIPO FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G "
                                   " WHERE E.CODIGO_EMPENHO = :E AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO",
                                   {{"E", empenho}})
                              .toString();
    // A commitment that is not found, or has no group, yields empty text and is refused here too.
    if (grupo != "D" && grupo != "I")
        return Recusa{Recusa::Erro,
                      QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
                                     "Operacionais' !"),
                      "CODIGO_EMPENHO"};
    // 5. The minimum due period.
    {
        int minimo = 0, dias = 0;
        auto p = s.prepare("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0), ID_PARAMETRO FROM KARVO_FIN.PARAMETROS "
                           " WHERE CODIGO_EMPRESA = :E");
        p->bind("E", campo(titulo, "CODIGO_EMPRESA_LOCAL"));
        p->execute();
        if (p->next()) {
            minimo = p->value(0).toInt();
            const QDate emissao = campo(titulo, "DATA_EMISSAO").toDate();
            const QDate vencimento = campo(titulo, "DATA_VENCIMENTO").toDate();
            // Counts from issue to due date: issued on the 1st and due on the 31st gives 30. If
            // either date is missing the period is 0.
            dias = emissao.isValid() && vencimento.isValid() ? int(emissao.daysTo(vencimento)) : 0;
        }
        p.reset();
        // Lifts the company's minimum for a title that has a DATA_BAIXA. The commitment's own
        // minimum is read afterwards and still applies.
        if (!vazio(campo(titulo, "DATA_BAIXA"))) minimo = 0;
        // The -1 marks a commitment without a setting, so that 0 remains a real value. With a
        // company minimum of 30, no setting keeps 30, a setting of 15 gives 15, and 0 waives the
        // check.
        const int porEmpenho =
            s.scalar("SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM KARVO_FIN.PARAMETROS_EMPENHO PE, "
                     "       KARVO_FIN.PARAMETROS P "
                     " WHERE PE.CODIGO_EMPENHO = :M AND P.ID_PARAMETRO = PE.ID_PARAMETRO AND P.CODIGO_EMPRESA = :E",
                     {{"M", empenho}, {"E", empresa}})
                .toInt();
        if (porEmpenho >= 0) minimo = porEmpenho;
        // A period equal to the minimum passes: with 30 required, 30 days are accepted and 29 need
        // a release.
        if (minimo > 0 && dias < minimo) {
            // The release is looked up for the user named by the caller, not the session's, and
            // for this very due date. Any result but 0 lets the title through.
            const int liberado =
                s.scalar("SELECT KARVO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR(:E, :F, :N, :U, :V) FROM DUAL",
                         {{"E", empresa},
                          {"F", campo(titulo, "CODIGO_FORNECEDOR")},
                          {"N", campo(titulo, "NUMERO_TITULO")},
                          {"U", usuarioLiberacao.trimmed().toUpper()},
                          {"V", campo(titulo, "DATA_VENCIMENTO")}})
                    .toInt();
            if (liberado == 0)
                return Recusa{Recusa::Informacao,
                              "O prazo de vencimento deve ser maior que " + QString::number(minimo) + " dias!",
                              "CODIGO_EMPENHO"};
        }
    }
    // 6. The unified chart's account.
    if (unificado) {
        // Applies even to an account with a single object, which the earlier steps let pass. The
        // object must be active and listed for the account's own company; an empty one matches no
        // row and is refused.
        if (conta.possuiObjetoCusto >= 1) {
            const QVariant ok = s.scalar(
                "SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, KARVO_GER.OBJETO_CUSTO O, "
                "       KARVO_FIS.CONTA_CONTABIL CC "
                " WHERE CC.CODIGO_CONTA_CONTABIL = :A AND CO.CODIGO_EMPRESA = CC.CODIGO_EMPRESA AND CO.CONTA = CC.CONTA "
                "   AND CO.CODIGO_OBJETO_CUSTO = :O AND O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1",
                {{"A", conta.codigoContaContabil}, {"O", objeto}});
            if (ok.isNull())
                return Recusa{Recusa::Erro,
                              QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela "
                                             "de Rateio! "),
                              "CODIGO_OBJETO_CUSTO"};
        }
        // An account without a cost centre keeps no object, so the one entered is removed without
        // a message. This follows the test above, which has to see the object as entered.
        if (conta.possuiCentroCusto == 0 && temObjeto) {
            custo.FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
            // The description is looked up with FindField because the dataset may not carry it.
            if (TField* d = custo.FindField("DESCRICAO_OBJETO_CUSTO")) d->Clear();
            objeto = QVariant();
        }
        if (!vazio(empenho)) {
            // The commitment must have an account of the same code in the company, or in one that
            // registers it as a branch, and that account must have no children: a row is charged
            // to a leaf of the chart.
            const QVariant ok = s.scalar(
                "SELECT 1 FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G, KARVO_FIS.CONTA_CONTABIL CC "
                " WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                "   AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') "
                "   AND CC.CONTA = E.CODIGO_EMPENHO AND (CC.CODIGO_EMPRESA = :C OR CC.CODIGO_EMPRESA IN "
                "       (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :C)) "
                "   AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA, CC.CODIGO_EMPRESA) = 0",
                {{"E", empenho}, {"C", empresa}});
            if (ok.isNull())
                return Recusa{Recusa::Erro,
                              QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                                             "configurá-la no cadastro de Plano de Contas! "),
                              "CODIGO_EMPENHO"};
        }
    }
    // 7. The entry note keeps its split.
    if (BloqueioNotaEntrada(s, titulo)) {
        // A blocked title still accepts a row whose two codes are unchanged. A new row counts as a
        // change at once, without looking at old values.
        bool mudou = custo.State() == dsInsert;
        if (!mudou)
            for (const char* c : {"CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO"}) {
                TField* f = custo.FieldByName(c);
                // Compared as text, so a null and an empty string count as equal.
                if (f->Value().toString() != f->OldValue().toString()) mudou = true;
            }
        if (mudou) return Recusa{Recusa::Erro, MensagemBloqueioNotaEntrada(), "CODIGO_EMPENHO"};
    }
    // 8. The history's key.
    if (TField* h = custo.FindField("ID_HISTORICO")) {
        const QVariant codigo = campo(custo, "CODIGO_HISTORICO");
        // The key follows the code the user typed: an empty code clears it, and an unknown code
        // also leaves it null, without refusing the row.
        h->setValue(vazio(codigo) ? QVariant()
                                  : s.scalar("SELECT ID_HISTORICO FROM KARVO_FIS.HISTORICO WHERE CODIGO_HISTORICO = :H",
                                             {{"H", codigo}}));
    }
    return std::nullopt;
}

std::optional<Recusa> VerificaRateio(hostdb::Session& s, const QVariant& chave, const QVariant& especie,
                                     double valor) {
    // A title of zero value needs no split, and neither does one whose kind does not demand it.
    if (valor == 0) return std::nullopt;
    if (s.scalar("SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM KARVO_FIN.ESPECIE_TITULO "
                 " WHERE SEQUENCIAL_ESPECIE_TITULO = :E",
                 {{"E", especie}})
            .toInt() != 1)
        return std::nullopt;
    // Sums the rows in the table, so edits still held in a dataset must be written before this is
    // called.
    const double soma = s.scalar("SELECT NVL(SUM(VALOR), 0) FROM KARVO_FIN.CUSTO_TITULO_PAGAR "
                                 " WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                 {{"T", chave}})
                            .toDouble();
    const QString textoSoma = FormataValorRateio(soma), textoValor = FormataValorRateio(valor);
    // Comparing the two-decimal texts hides binary remainders: a sum of 100.00000000000001 and a
    // value of 100 both read "100.00". A difference of one cent still refuses.
    if (textoSoma == textoValor) return std::nullopt;
    return Recusa{Recusa::Erro, "O total do rateio custo ( " + textoSoma + " ) não confere com o \nvalor do título ( " +
                                    textoValor + " ) !"};
}

// Returns true when the split was generated again, so the caller knows that its rows must be read
// anew; each false exit comes before anything is written.
bool regeraCustoTitulo(hostdb::Session& s, TDataSet& titulo, const QDate& vencimento,
                       const std::function<void()>& gravar) {
    const QVariant nota = campo(titulo, "SEQUENCIAL_NOTA_ENTRADA");
    const QVariant chave = campo(titulo, "SEQUENCIAL_TITULO_PAGAR");
    if (vazio(nota) || vazio(chave)) return false;
    TField* valor = titulo.FieldByName("VALOR");
    const bool semLinhas =
        s.scalar("SELECT COUNT(*) FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}})
            .toInt() == 0;
    const QVariant guardado =
        s.scalar("SELECT VALOR FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}});
    // Both values are compared in whole cents, 150.10 becoming 15010, so a rounding remainder is
    // not taken for a change. A title not yet in the table compares as 0.
    const bool valorMudou = std::llround(valor->AsFloat() * 100) != std::llround(guardado.toDouble() * 100);
    // An existing split is kept while the value is unchanged; having no rows is reason enough to
    // generate one.
    if (!semLinhas && !valorMudou) return false;
    const QDateTime corte = configuracao(s, "DATA_SISTEMA_CUSTO_NE").toDateTime();
    const QDate emissao = campo(titulo, "DATA_EMISSAO").toDate();
    // The cut-off is held against the title's issue date here, not the note's entry date as in
    // BloqueioNotaEntrada. An issue on the cut-off day itself qualifies.
    if (!corte.isValid() || !emissao.isValid() || corte.date() > emissao) return false;
    if (titulo.State() == dsEdit) {
        // The package receives the keys and a date but no amount, so the new value is put in the
        // table before the call, rounded to cents.
        s.execute("UPDATE KARVO_FIN.TITULO_PAGAR SET VALOR = :V WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                  {{"V", std::llround(valor->AsFloat() * 100) / 100.0}, {"T", chave}});
        // The callback is optional; when given, it runs after the value is stored and before the
        // split is generated.
        if (gravar) gravar();
    }
    s.begin();
    try {
        // An invalid due date is passed as null.
        s.execute("BEGIN KARVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:N, :T, :D); END;",
                  {{"N", nota}, {"T", chave}, {"D", vencimento.isValid() ? QVariant(QDateTime(vencimento, {})) : QVariant()}});
        s.commit();
    } catch (...) {
        // Undoes a half-made split and passes the error on, so a failure never looks like the
        // false of "nothing to do".
        s.rollback();
        throw;
    }
    return true;
}

}  // namespace payables
