/*
 * Fills, checks and links receivable titles against an Oracle database, builds the pieces of the
 * title search and exports the result as text. A new title gets its defaults from
 * PreencheNovoTitulo; VerificaTitulo then completes derived fields in the same dataset and returns
 * the first refusal it meets, or nothing when the title may be stored. GravaVinculos needs the
 * title's key, and ties it to notes, orders and CT-e records without repeating a link it finds.
 * For the search, the position of an entry in kCampos is the contract: the operators offered, the
 * CRITERIO-nn block switched on, the operator written into the SQL and the bound value depend on
 * that index.
 */
#include "receivables/titles/rules/titulo_receber_regras.h"

#include <data/data.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <stdexcept>

namespace receivables {
namespace {

// A field the dataset lacks reads as a null value, so callers cannot tell it from an empty one.
QVariant campo(TDataSet& t, const char* nome) {
    TField* f = t.FindField(nome);
    return f ? f->Value() : QVariant();
}
QString texto(TDataSet& t, const char* nome) { return campo(t, nome).toString(); }
// Writing to a field the dataset lacks does nothing, which lets the same rules run over datasets
// with different columns.
void poe(TDataSet& t, const char* nome, const QVariant& v) {
    if (TField* f = t.FindField(nome)) f->setValue(v);
}
// Text made of spaces counts as empty.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Text that is not a number converts to 0 and so counts as zero here; use it for codes and ids,
// not for free text.
bool zeroOuVazio(const QVariant& v) { return vazio(v) || v.toDouble() == 0; }

// Just the value 1 means active; a null ATIVA converts to 0 and reads as inactive.
bool entidadeAtiva(hostdb::Session& s, const QVariant& idEntidade) {
    return s.scalar("SELECT ATIVA FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", idEntidade}}).toInt() == 1;
}

QString dinheiro(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace

// A null parameter converts to 0, which habilitarDataEmissao takes as the feature being off.
int diasEmissaoTituloAvulso(hostdb::Session& s) {
    return s.scalar("SELECT VALOR_N FROM KARVO_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'")
        .toInt();
}

// Asked again by VerificaTitulo, so the date range is enforced under the same condition as is
// reported here. Any origin beginning with D passes, while MANUAL is derived from an exact D.
bool habilitarDataEmissao(hostdb::Session& s, TDataSet& titulo) {
    return titulo.State() == dsInsert && texto(titulo, "ORIGEM").startsWith('D') && diasEmissaoTituloAvulso(s) > 0;
}

// Rounds half to even, after rounding the scaled value to six decimals to remove binary noise.
// With 2 places, 10.005 scales to about 1000.4999999999999, is taken to 1000.5 and gives 10.00,
// while 10.015 becomes 1001.5 and gives 10.02. The final step follows the thread's current
// floating-point rounding mode, so changing that mode changes the result.
double arredondarValor(int casas, double valor) {
    const double f = std::pow(10.0, casas);
    // The scaled value is taken to 9 places first, so 10.005 stays a tie.
    const double x = std::round(valor * f * 1e6) / 1e6;
    return std::nearbyint(x) / f;  // the default rounding mode: ties to even
}

// Expects a dataset that accepts writes. The key is drawn from the sequence at once, so links can
// refer to the title before it is stored; a title given up leaves a gap in the numbers.
void PreencheNovoTitulo(hostdb::Session& s, TDataSet& t, const QVariant& empresaEscolhida, const QDate& hoje) {
    poe(t, "CHAVE", s.scalar("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
    // A chosen company of zero or empty means none was chosen, and the database session's company
    // is used. The value found here also selects the currency index below.
    const QVariant empresa = zeroOuVazio(empresaEscolhida)
                                 ? s.scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")
                                 : empresaEscolhida;
    poe(t, "CODIGO_EMPRESA", empresa);
    poe(t, "CODIGO_EMPRESA_LOCAL", empresa);
    poe(t, "ORIGEM", "D");
    poe(t, "MANUAL", 1);
    poe(t, "SITUACAO_APROVACAO", "P");
    poe(t, "DESCRICAO_SITUACAO_APROVACAO", "Pendente");
    poe(t, "CODIGO_INDICE",
        s.scalar("SELECT CODIGO_INDICE FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}));
    // Midnight is stored, so the emission date carries no time of day.
    poe(t, "DATA_EMISSAO", QDateTime(hoje, QTime(0, 0)));
    // The default species is the one with the highest code; with no species registered, both
    // fields stay as they were.
    auto q = s.prepare("SELECT CODIGO_ESPECIE, DESCRICAO FROM KARVO_FIN.ESPECIE_TITULO "
                       " WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM KARVO_FIN.ESPECIE_TITULO)");
    q->execute();
    if (q->next()) {
        poe(t, "CODIGO_ESPECIE", q->value(0));
        poe(t, "DESCRICAO_ESPECIE_TITULO", q->value(1));
    }
    // Releases the statement before the next query runs on the session.
    q.reset();
    poe(t, "VALOR_FECHAMENTO_CAMBIO", 0);
    const QVariant cifra = s.scalar("SELECT I.CIFRA FROM KARVO.CONFIG_KARVO C, KARVO_FIN.INDICE I "
                                    " WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL AND ROWNUM = 1");
    if (!cifra.isNull()) poe(t, "CIFRA_MOEDA_NACIONAL", cifra);
    poe(t, "NUMERO_TITULO_BANCO", ".");
}

// Works in sequence and stops at the first refusal. Fields written before that point keep their
// new values, so a refused title may already have a changed description, species or cost object.
// The caller's context is also changed when a stored supplier advance is found.
std::optional<Recusa> VerificaTitulo(hostdb::Session& s, TDataSet& t, ContextoGravacao& c, const QDate& hoje) {
    const bool inserindo = t.State() == dsInsert;
    // Set again on insertion because the origin may have been changed since the defaults were
    // filled; an existing title keeps its MANUAL.
    if (inserindo) poe(t, "MANUAL", texto(t, "ORIGEM") == "D" ? 1 : 0);
    poe(t, "SEQUENCIAL_ESPECIE_TITULO",
        s.scalar("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KARVO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C",
                 {{"C", campo(t, "CODIGO_ESPECIE")}}));
    // The company shown on the detail takes precedence over the one in the row when the cost
    // object parameter is read.
    const QVariant empresaParametro = vazio(c.empresaDetalhe) ? campo(t, "CODIGO_EMPRESA") : c.empresaDetalhe;
    const int objetoObrigatorio =
        s.scalar("SELECT OBRIGATORIO_OBJETO_CUSTO FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                 {{"E", empresaParametro}})
            .toInt();
    // Origin F is accepted on a new title just while the outgoing-note detail is present; editing
    // an existing one is not stopped here.
    if (inserindo && !c.telaNotaSaida && texto(t, "ORIGEM") == "F")
        return Recusa{Recusa::Informacao, QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!")};
    // The description is derived at each check: the client's name if there is a client, otherwise
    // the name of the commitment, so text put there earlier is replaced.
    if (vazio(campo(t, "CODIGO_CLIENTE")))
        poe(t, "DESCRICAO_TITULO", s.scalar("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :E",
                                            {{"E", campo(t, "CODIGO_EMPENHO")}}));
    else
        poe(t, "DESCRICAO_TITULO", s.scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                            {{"C", campo(t, "CODIGO_CLIENTE")}}));
    // A missing commitment or group leaves this text empty, and the test below refuses it like a
    // wrong type.
    const QString tipoGrupo = s.scalar("SELECT G.TIPO FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G "
                                       " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                                       "   AND E.CODIGO_EMPENHO = :E",
                                       {{"E", campo(t, "CODIGO_EMPENHO")}})
                                  .toString();
    if (tipoGrupo != "R" && tipoGrupo != "I")
        return Recusa{Recusa::Erro,
                      c.planoContasUnificado != 0
                          ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não "
                                           "Operacionais' !")
                          : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou "
                                           "'Não Operacionais' !"),
                      "CODIGO_EMPENHO"};
    // With the unified chart, CODIGO_EMPENHO doubles as the account number. The account may belong
    // to the title's company or to a company that has it registered as a branch, so the account's
    // own company is kept for the cost object lookup.
    if (c.planoContasUnificado == 1) {
        auto q = s.prepare(
            "SELECT (SELECT COUNT(*) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
            "         WHERE O.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND O.CONTA = C.CONTA) POSSUI_OBJETO_CUSTO, "
            "       NVL(C.POSSUI_CENTRO_CUSTO, 0), C.CODIGO_CONTA_CONTABIL, C.CONTA, C.CODIGO_EMPRESA "
            "  FROM KARVO_FIS.CONTA_CONTABIL C "
            " WHERE C.CONTA = :E AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN "
            "       (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMP))");
        q->bind("E", campo(t, "CODIGO_EMPENHO"));
        q->bind("EMP", campo(t, "CODIGO_EMPRESA"));
        q->execute();
        // These zeros also stand when no account is found: the cost object test is then skipped,
        // the cost object is cleared, and the account test further down decides.
        int possuiObjeto = 0, possuiCentro = 0;
        QVariant conta, empresaConta;
        if (q->next()) {
            possuiObjeto = q->value(0).toInt();
            possuiCentro = q->value(1).toInt();
            conta = q->value(3);
            empresaConta = q->value(4);
        }
        q.reset();
        // An account with no cost objects linked to it puts no limit on the choice. Otherwise the
        // chosen object must be active and linked to this very account and company.
        if (possuiObjeto >= 1) {
            // Tests the text typed on the detail, not the field, and on insertion alone; this
            // gives the plain "required" message before the lookup reports an object that is not
            // allowed.
            if (inserindo && objetoObrigatorio == 1 && c.objetoCustoDigitado.trimmed().isEmpty())
                return Recusa{Recusa::Simples, QStringLiteral("Objeto de Custo Obrigatório"), "CODIGO_OBJETO_CUSTO"};
            const QVariant ok = s.scalar(
                "SELECT 1 FROM KARVO_GER.OBJETO_CUSTO OC, KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO "
                " WHERE OC.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO AND OC.ATIVO = 1 "
                "   AND CO.CONTA = :C AND CO.CODIGO_EMPRESA = :E AND OC.CODIGO_OBJETO_CUSTO = :O",
                {{"C", conta}, {"E", empresaConta}, {"O", campo(t, "CODIGO_OBJETO_CUSTO")}});
            if (ok.isNull())
                return Recusa{Recusa::Erro,
                              QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar "
                                             "Tabela de Rateio! "),
                              "CODIGO_OBJETO_CUSTO"};
        }
        if (possuiCentro == 0 && !vazio(campo(t, "CODIGO_OBJETO_CUSTO"))) poe(t, "CODIGO_OBJETO_CUSTO", QVariant());
        if (!vazio(campo(t, "CODIGO_EMPENHO"))) {
            // The account must match an active commitment flagged as financial, and POSSUI_FILHOS
            // must return 0 for it, so an account with children is refused.
            const QVariant valida = s.scalar(
                "SELECT 1 FROM KARVO_GER.EMPENHO E, KARVO_FIS.CONTA_CONTABIL C "
                " WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                "   AND C.CONTA = E.CODIGO_EMPENHO "
                "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN "
                "        (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMP)) "
                "   AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0",
                {{"E", campo(t, "CODIGO_EMPENHO")}, {"EMP", campo(t, "CODIGO_EMPRESA")}});
            if (valida.isNull())
                return Recusa{Recusa::Erro,
                              QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no "
                                             "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
                                             "Contas! "),
                              "CODIGO_EMPENHO"};
        }
    } else if (inserindo && objetoObrigatorio == 1 && c.objetoCustoDigitado.trimmed().isEmpty()) {
        // Without the unified chart there is no account to compare with, so the check ends at
        // whether something was typed.
        return Recusa{Recusa::Simples, QStringLiteral("Objeto de Custo Obrigatório"), "CODIGO_OBJETO_CUSTO"};
    }
    poe(t, "TIPO_COBRANCA", s.scalar("SELECT TIPO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                     {{"E", campo(t, "ID_ESPECIE_COBRANCA")}}));
    // An optional check supplied by the caller. It runs once TIPO_COBRANCA has been refreshed from
    // the collection species, and its refusal ends the verification.
    if (c.validaContaCorrente)
        if (auto r = c.validaContaCorrente()) return r;

    // Supplier advance: the reimbursements and what was compensated may not pass the advance.
    const QVariant chave = campo(t, "CHAVE");
    // A stored link wins over the id given by the caller and is written back to the context, so an
    // existing reimbursement is checked even when it is opened from another screen.
    const QVariant ressarcimento = s.scalar(
        "SELECT ID_ADIANTAMENTO_FORNECEDOR FROM KARVO_FIN.ADIANTAMENTO_RESARCIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
        {{"T", chave}});
    if (!ressarcimento.isNull()) c.idAdiantamentoFornecedor = ressarcimento.toDouble();
    if (c.idAdiantamentoFornecedor != 0) {
        // The title being saved is left out of the sum of the other reimbursements, because its
        // stored value is about to be replaced by the one in the dataset; including it would count
        // the title twice on an edit.
        auto q = s.prepare("SELECT A.VALOR_ADIANTAMENTO, A.DATA_CRIACAO, "
                           "       (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM KARVO_MAT.VENCIMENTOS_NOTA V "
                           "         WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), "
                           "       (SELECT NVL(SUM(T.VALOR), 0) FROM KARVO_FIN.ADIANTAMENTO_RESARCIMENTO R, "
                           "               KARVO_FIN.TITULO_RECEBER T "
                           "         WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR "
                           "           AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                           "           AND T.SEQUENCIAL_TITULO_RECEBER <> :T) "
                           "  FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :A");
        q->bind("T", chave);
        q->bind("A", c.idAdiantamentoFornecedor);
        q->execute();
        if (q->next()) {
            const double limite = q->value(0).toDouble();
            const QString criacao = q->value(1).toDateTime().toString("dd/MM/yyyy");
            const double pago = q->value(2).toDouble(), outros = q->value(3).toDouble();
            const double valor = campo(t, "VALOR").toDouble();
            // Both sides are rounded to cents so that sums of doubles do not exceed the limit by
            // noise. For an advance of 1000.00 with 300.00 compensated and 500.00 in other titles,
            // a value of 200.00 is accepted and 200.01 is refused.
            if (arredondarValor(2, pago + outros + valor) > arredondarValor(2, limite)) {
                QString m = QStringLiteral("A somatória dos ressarcimentos: ") + dinheiro(outros + valor) +
                            QStringLiteral(" com valor compensado :") + dinheiro(pago) +
                            QStringLiteral(", ultrapassa o valor do adiantamento:") + dinheiro(limite) +
                            QStringLiteral(". Por Favor, verifique!");
                // Outside the advance's own screen the user has no sight of which advance is
                // meant, so its creation date is put in front.
                if (c.telaAdiantamentoFornecedor != 1)
                    m = QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ") + criacao +
                        "." + m;
                return Recusa{Recusa::Simples, m, "VALOR"};
            }
        }
    }

    // Active entities of the client, the issuer and the agent.
    struct Entidade {
        // Field of the title with the code to look up; it also names the field on the refusal.
        const char* codigo;
        // Field of the title with the displayed name.
        const char* nome;
        const char* tabela;
        // Key column of the table above it, compared with the title's code.
        const char* chave;
        const char* quem;
    };
    const Entidade entidades[] = {
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "KARVO_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente"},
        {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "KARVO_FIN.CLIENTE", "CODIGO_CLIENTE", "Emitente"},
        {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "KARVO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
         "Agente"}};
    for (const Entidade& e : entidades) {
        // A party is checked when it has both a nonzero code and a name; clearing either one skips
        // it.
        if (zeroOuVazio(campo(t, e.codigo)) || vazio(campo(t, e.nome))) continue;
        // Table and column names cannot be bound, so they are joined in from the constant list
        // above; the code itself is bound.
        const QVariant id = s.scalar(QStringLiteral("SELECT ID_ENTIDADE FROM ") + e.tabela + " WHERE " + e.chave +
                                         " = :C",
                                     {{"C", campo(t, e.codigo)}});
        // A party without an entity is refused just like an inactive one.
        if (id.isNull() || !entidadeAtiva(s, id))
            return Recusa{Recusa::Erro,
                          QStringLiteral("Atenção! Esse ") + e.quem +
                              QStringLiteral(" encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                          e.codigo};
    }

    // The emission date of a new manual title.
    if (habilitarDataEmissao(s, t)) {
        const int n = diasEmissaoTituloAvulso(s);
        const QDate emissao = campo(t, "DATA_EMISSAO").toDateTime().date();
        // Both ends are accepted: with 5 days and today 10 March, the range runs from 5 to 10
        // March. Future dates are refused.
        const QDate primeira = hoje.addDays(-n);
        if (!emissao.isValid() || emissao < primeira || emissao > hoje)
            return Recusa{Recusa::Aviso,
                          QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") +
                              primeira.toString("dd/MM/yyyy") + " e " + hoje.toString("dd/MM/yyyy"),
                          "DATA_EMISSAO", QStringLiteral("Atenção")};
    }
    // Titles of other origins inherit approver and approval date from their creation. Each is
    // filled separately, so a value already there is kept and one missing at creation stays empty.
    if (texto(t, "ORIGEM") != "F") {
        if (vazio(campo(t, "USUARIO_APROVA")) && !vazio(campo(t, "USUARIO_CRIACAO")))
            poe(t, "USUARIO_APROVA", campo(t, "USUARIO_CRIACAO"));
        if (vazio(campo(t, "DATA_APROVA")) && !vazio(campo(t, "DATA_CRIACAO")))
            poe(t, "DATA_APROVA", campo(t, "DATA_CRIACAO"));
    }
    return std::nullopt;
}

namespace {
// Updates the link and inserts it when the update found none.
void vinculo(hostdb::Session& s, const QVariant& chave, const QVariant& nota, const QVariant& pedido, bool atualiza) {
    // n is the number of rows updated, or the number found when nothing may be changed; either
    // way, above zero means the link exists. An update with a null order clears the order on the
    // existing link.
    const int n = atualiza ? s.execute("UPDATE KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :P "
                                       " WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SEQUENCIAL_TITULO_RECEBER = :T",
                                       {{"P", pedido}, {"N", nota}, {"T", chave}})
                           : s.scalar("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                      " WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SEQUENCIAL_TITULO_RECEBER = :T",
                                      {{"N", nota}, {"T", chave}})
                                 .toInt();
    if (n > 0) return;
    s.execute("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
              " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) "
              "VALUES (KARVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, :P, :N)",
              {{"T", chave}, {"P", pedido}, {"N", nota}});
}
}  // namespace

// The three links are independent, and one call may write several. Calling it again for the same
// title finds the earlier rows and does not insert them twice.
void GravaVinculos(hostdb::Session& s, const QVariant& chave, const Vinculos& v) {
    if (!v.notaFaturada.isNull()) vinculo(s, chave, v.notaFaturada, v.pedidoFaturado, true);
    // A loose note has no order; passing false leaves an existing link as it is, where an update
    // would erase its order.
    if (!v.notaAvulsa.isNull()) vinculo(s, chave, v.notaAvulsa, QVariant(), false);
    if (!zeroOuVazio(v.idCte)) {
        const int n = s.scalar("SELECT COUNT(*) FROM KARVO_FIS.CTE_TITULO_RECEBER "
                               " WHERE ID_CTE = :C AND SEQUENCIAL_TITULO_RECEBER = :T",
                               {{"C", v.idCte}, {"T", chave}})
                          .toInt();
        if (n == 0)
            s.execute("INSERT INTO KARVO_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, "
                      " SEQUENCIAL_TITULO_RECEBER) VALUES (KARVO_FIS.SQ_CTE_TITULO_RECEBER.NEXTVAL, :C, :T)",
                      {{"C", v.idCte}, {"T", chave}});
    }
}

// Returns a null value when there is no due date or when the extended one falls on the same day,
// so a non-null result means the date must change. Times are ignored in the comparison, and the
// dataset is not written.
QVariant VencimentoProrrogado(hostdb::Session& s, TDataSet& t) {
    const QVariant vencimento = campo(t, "DATA_VENCIMENTO");
    if (vencimento.isNull()) return {};
    const QVariant novo = s.scalar("SELECT KARVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:E, :D) FROM DUAL",
                                   {{"E", campo(t, "CODIGO_EMPRESA_LOCAL")}, {"D", vencimento}});
    if (novo.isNull() || novo.toDateTime().date() == vencimento.toDateTime().date()) return {};
    return novo;
}

// The titles come from a work table under the given key, which must be filled beforehand; no rows
// means nothing is linked.
void RelacionarTitulosNota(hostdb::Session& s, const QVariant& notaSaida, const QVariant& pedido, int chave) {
    auto q = s.prepare("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C");
    q->bind("C", chave);
    q->execute();
    // The list is read to the end and the statement released before vinculo starts writing on the
    // same session.
    QVariantList titulos;
    while (q->next()) titulos << q->value(0);
    q.reset();
    // An order of zero is stored as null rather than as a reference to order 0.
    const QVariant p = zeroOuVazio(pedido) ? QVariant() : pedido;
    for (const QVariant& t : titulos) vinculo(s, t, notaSaida, p, true);
}

void InsereInconsistencia(hostdb::Session& s, const QString& mensagem, const QVariant& titulo) {
    s.execute("INSERT INTO KARVO_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
              " SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (KARVO_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :T, :M)",
              {{"T", titulo}, {"M", mensagem}});
}

// ---- the search

namespace {
// One searchable field: the caption offered, the SQL parameter that receives the value, and how
// the typed text is converted.
struct CampoPesquisa {
    const char* item;
    const char* parametro;
    // NumeroOuZero searches for 0 when the text is not a number, where Numero raises an error.
    // Gerado keeps its letter case, and Periodo has no single value to bind.
    enum Tipo { Texto, Numero, NumeroOuZero, Data, Gerado, Periodo } tipo;
    bool comparacao;  // only the comparison operators
};
// Order matters: entry 7, Data Emissao, is block CRITERIO-07 of the SQL. Inserting or moving an
// entry shifts the numbers of those after it, and the SQL blocks and kPeriodo must follow.
const CampoPesquisa kCampos[] = {
    {"Numero Titulo", "NUMERO_TITULO", CampoPesquisa::Texto, false},
    {"Chave", "CHAVE", CampoPesquisa::Numero, true},
    {"Codigo Especie", "CODIGO_ESPECIE", CampoPesquisa::Texto, false},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", CampoPesquisa::Texto, false},
    {"Favorecido", "FAVORECIDO", CampoPesquisa::Texto, false},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", CampoPesquisa::Texto, false},
    {"Nota Saida", "nota_saida", CampoPesquisa::Numero, true},
    {"Data Emissao", "DATA_EMISSAO", CampoPesquisa::Data, true},
    {"Data Vencimento", "DATA_VENCIMENTO", CampoPesquisa::Data, true},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", CampoPesquisa::Data, true},
    {"Data Baixa", "DATA_BAIXA", CampoPesquisa::Data, true},
    {"Valor", "VALOR", CampoPesquisa::Numero, true},
    {"Agente", "AGENTE", CampoPesquisa::Texto, false},
    {"Conta Contabil - Empenho", "EMPENHO", CampoPesquisa::Texto, false},
    {"Borderô", "BORDERO", CampoPesquisa::NumeroOuZero, true},
    {"Código Cliente", "CODIGO_CLIENTE", CampoPesquisa::Texto, false},
    {"Invoice", "NUMERO_INVOICE", CampoPesquisa::Texto, false},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", CampoPesquisa::NumeroOuZero, true},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", CampoPesquisa::Texto, false},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", CampoPesquisa::Texto, false},
    {"Boleto Gerado", "GERADO", CampoPesquisa::Gerado, false},
    {"Data Vencimento (Período)", "", CampoPesquisa::Periodo, false},
};
// Index of the last entry of kCampos; the loops and range tests below rely on it being last.
constexpr int kPeriodo = 21;

bool ehLike(const QString& op) { return op == "Contendo" || op == "Iniciado" || op == "Finalizado"; }

// The backslash goes first, otherwise the ones added for % and _ would be doubled. For example,
// 10%_a becomes 10\%\_a.
QString escapaCoringas(QString v) {
    v.replace('\\', "\\\\");
    v.replace('%', "\\%");
    v.replace('_', "\\_");
    return v;
}
}  // namespace

QStringList CamposPesquisa() {
    QStringList r;
    for (const auto& c : kCampos) r << QString::fromUtf8(c.item);
    return r;
}

// Also the list of operators AplicaOperadorCriterio accepts, so an operator added to Operadores
// must be added here too.
QStringList OperadoresIniciais() {
    return {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>", "Entre"};
}

// LIKE makes no sense on numbers and dates, so those get comparisons alone. An index out of range
// falls through to the full text list.
QStringList Operadores(int campo) {
    if (campo == kPeriodo) return {"Entre"};
    if (campo >= 0 && campo < kPeriodo && kCampos[campo].comparacao) return {"=", "<", "<=", ">", ">=", "<>"};
    return {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
}

// Names the blocks that BlocosDaPesquisa can choose from; a new block has to be listed here as
// well.
QStringList TodosOsBlocos() {
    QStringList b{"CRITERIO-A", "CRITERIO-B", "CRITERIO-C", "CRITERIO-D", "CRITERIO-F", "CRITERIO-U", "CRITERIO-E"};
    for (int i = 0; i <= kPeriodo; ++i) b << QString("CRITERIO-%1").arg(i, 2, 10, QChar('0'));
    return b;
}

// Returns the blocks to switch on for one search. The user restriction and the company apply in
// every case, while a key replaces the state filter, so a title is found by key whatever its
// state.
QStringList BlocosDaPesquisa(const Pesquisa& p, bool restringeUsuario) {
    QStringList b;
    if (restringeUsuario) b << "CRITERIO-U";
    if (!zeroOuVazio(p.empresa)) b << "CRITERIO-E";
    if (p.chave != 0) {
        b << "CRITERIO-01";
    } else {
        // Packs the three marks into one number: open 4, settled 2, overdue 1. Open and overdue
        // give 5, which selects CRITERIO-A alone. All marked or none marked adds no state block,
        // so both mean no filter by state.
        const int k = (p.aberto ? 4 : 0) | (p.liquidado ? 2 : 0) | (p.vencido ? 1 : 0);
        switch (k) {
        case 4: b << "CRITERIO-A" << "CRITERIO-B"; break;  // S N N
        case 6: b << "CRITERIO-F"; break;                  // S S N
        case 5: b << "CRITERIO-A"; break;                  // S N S
        case 2: b << "CRITERIO-D"; break;                  // N S N
        case 3: b << "CRITERIO-C"; break;                  // N S S
        case 1: b << "CRITERIO-A" << "CRITERIO-C"; break;  // N N S
        default: break;                                    // S S S, N N N
        }
    }
    // The period needs no typed text. For the other fields blank text adds no block, and field 1
    // is skipped when a key is given because CRITERIO-01 is already in the list.
    if (p.campo == kPeriodo) b << "CRITERIO-21";
    else if (!p.texto.trimmed().isEmpty() && !(p.chave != 0 && p.campo == 1))
        b << QString("CRITERIO-%1").arg(p.campo, 2, 10, QChar('0'));
    return b;
}

// The operator becomes part of the SQL text and cannot be bound, hence the check against the fixed
// list and the exception. Lines are changed only when they hold both the block's opening mark and
// the " == " placeholder, so a criterion must keep the two on one line.
QString AplicaOperadorCriterio(const QString& sql, const QString& bloco, const QString& operador) {
    if (!OperadoresIniciais().contains(operador)) throw std::invalid_argument("operador de pesquisa inválido");
    QStringList linhas = sql.split('\n');
    for (QString& l : linhas) {
        if (!l.contains("/*" + bloco + "(") || !l.contains(" == ")) continue;
        if (ehLike(operador)) {
            l.replace(" == ", " LIKE ");
            // Goes with escapaCoringas: without the ESCAPE clause Oracle would take the added
            // backslashes as ordinary characters. It follows each parameter on the line, so " ==
            // :VALOR" turns into " LIKE :VALOR ESCAPE '\'".
            l.replace(QRegularExpression("( :+\\w+)"), "\\1 ESCAPE '\\'");
        } else {
            l.replace(" == ", " " + operador + " ");
        }
    }
    return linhas.join('\n');
}

// Gives the parameter name and its value. An empty name means there is nothing to bind, as with
// the period. Text that cannot be read as the field's type raises std::invalid_argument with a
// message in the user's language.
std::pair<QString, QVariant> ValorDaPesquisa(const Pesquisa& p) {
    if (p.campo < 0 || p.campo >= kPeriodo) return {};
    const CampoPesquisa& c = kCampos[p.campo];
    QString v = p.texto.trimmed();
    // caixa 0 searches in upper case, 1 in lower case and other values as typed. Gerado is left
    // alone because its values are spelled in mixed case, as NormalizaGerado returns them.
    if (c.tipo != CampoPesquisa::Gerado)
        v = p.caixa == 0 ? v.toUpper() : p.caixa == 1 ? v.toLower() : v;
    switch (c.tipo) {
    case CampoPesquisa::Numero:
    case CampoPesquisa::NumeroOuZero: {
        bool ok = false;
        const double d = QString(v).replace(',', '.').toDouble(&ok);
        if (!ok) {
            if (c.tipo == CampoPesquisa::NumeroOuZero) return {c.parametro, 0};
            throw std::invalid_argument(("'" + v + "' não é um número válido.").toStdString());
        }
        return {c.parametro, d};
    }
    case CampoPesquisa::Data: {
        const QDate d = QDate::fromString(v, "dd/MM/yyyy");
        if (!d.isValid()) throw std::invalid_argument(("'" + v + "' não é uma data válida.").toStdString());
        return {c.parametro, QDateTime(d, QTime(0, 0))};
    }
    default: break;
    }
    if (ehLike(p.operador)) {
        // Typed wildcards are escaped before the real ones are added, so "50%" with Contendo is
        // bound as %50\%% and finds a literal percent sign.
        v = escapaCoringas(v);
        if (p.operador == "Contendo") v = "%" + v + "%";
        else if (p.operador == "Iniciado") v = v + "%";
        else v = "%" + v;
    }
    return {c.parametro, v};
}

// Brings yes and no to one spelling whatever the case, with or without the tilde; other text comes
// back untouched, spaces included.
QString NormalizaGerado(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    if (t == "sim") return QStringLiteral("Sim");
    if (t == QString::fromUtf8("não") || t == "nao") return QStringLiteral("Não");
    return texto;
}

// Restricts unless the employee has a nonzero value; a null, as for a user without the setting,
// restricts too.
bool RestringeTitulosUsuario(hostdb::Session& s) {
    const QVariant v = s.scalar("SELECT VISUALIZAR_TITULO_RECEBER FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U",
                                {{"U", s.user().trimmed()}});
    return v.isNull() || v.toInt() == 0;
}

// If the marker is absent it is created: the SQL is cut at its last ORDER BY, dropping all that
// follows, or the marker is appended. An empty ordering leaves the marker in place as a comment,
// so the result then has no ordering from the part cut off.
QString AplicaOrdenacao(const QString& sql, const QString& ordenacao) {
    QString r = sql;
    if (!r.contains("/*ORDENACAO*/")) {
        const int i = r.lastIndexOf("ORDER BY");
        if (i >= 0) r = r.left(i) + "\n\n/*ORDENACAO*/";
        else r += "\n/*ORDENACAO*/";
    }
    if (!ordenacao.isEmpty()) r.replace("/*ORDENACAO*/", " ORDER BY " + ordenacao);
    return r;
}

// Walks the whole dataset and leaves the cursor at the end, so a caller that needs the current row
// must restore it. The order of the columns must match the header text above them.
void ExportaCsv(TDataSet& t, const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error(("Não foi possível gravar " + caminho).toStdString());
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    out << QString::fromUtf8("Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,"
                             "Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança ")
        << '\n';
    const char* const colunas[] = {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO", "DESCRICAO_TITULO",
                                   "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_EMISSAO", "DATA_VENCIMENTO",
                                   "DATA_VENCIMENTO_ORIGINAL", "VALOR", "DATA_BAIXA", "VALOR_RECEBIDO"};
    const QLocale local;
    // The comma separates columns, so values are written without thousands marks and with a
    // decimal point: 1.234,56 becomes 1234.56. In a locale that already uses the point, removing
    // the group mark is enough.
    auto valor = [&](TField* fld) {
        QString v = local.toString(fld->AsFloat(), 'f', 2);
        v.remove(local.groupSeparator());
        const int i = v.indexOf(',');
        if (i >= 0) v[i] = '.';
        return v;
    };
    t.DisableControls();
    // Re-enables the controls on leaving the function, also through an exception from a missing
    // field; otherwise the grid would stay frozen.
    struct Reativa {
        TDataSet& d;
        ~Reativa() { d.EnableControls(); }
    } reativa{t};
    for (t.First(); !t.Eof(); t.Next()) {
        for (const char* c : colunas) {
            TField* fld = t.FieldByName(c);
            const bool ehValor = qstrcmp(c, "VALOR") == 0 || qstrcmp(c, "VALOR_RECEBIDO") == 0;
            out << (ehValor ? valor(fld) : fld->DisplayText()) << ',';
        }
        out << t.FieldByName("CODIGO_TIPO_BAIXA")->DisplayText() << ", "
            << t.FieldByName("DESCRICAO_ESPECIE_COBRANCA")->DisplayText() << '\n';
    }
}

}  // namespace receivables
