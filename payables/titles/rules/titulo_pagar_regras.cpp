/*
 * Holds the decisions about a payable title: what a new one starts with, what may be written or
 * deleted, how a list search becomes SQL, and which titles get the cheque-request mark. The rules
 * read and write the caller's dataset by column name and query the session passed in, so nothing
 * is remembered here between calls. For a search, BlocosDaPesquisa names the SQL blocks to turn
 * on, AplicaOperadorCriterio rewrites the operator inside one, and ValorDaPesquisa gives the
 * parameter and its value. The same Pesquisa has to feed these steps, or operator, block and value
 * no longer fit each other.
 */
#include "payables/titles/rules/titulo_pagar_regras.h"

#include <data/data.h>

#include <QRegularExpression>

#include <stdexcept>

namespace payables {
namespace {

// Uppercased because Oracle keeps unquoted user names in capitals and the species permissions are
// matched on this text by plain equality.
QString usuario(hostdb::Session& s) { return s.user().trimmed().toUpper(); }

QVariant empresaAtual(hostdb::Session& s) { return s.scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL"); }

// The two readers dereference the field at once, so the column has to be in the query.
QVariant campo(TDataSet& t, const char* nome) { return t.FieldByName(nome)->Value(); }
QString texto(TDataSet& t, const char* nome) { return t.FieldByName(nome)->AsString(); }
// Unlike the readers, this skips a column the dataset lacks, so the same defaults can run over a
// query with fewer columns.
void poe(TDataSet& t, const char* nome, const QVariant& v) {
    if (TField* f = t.FindField(nome)) f->setValue(v);
}
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// For numeric codes: text that is not a number converts to 0 and would count as empty too.
bool zeroOuVazio(const QVariant& v) { return vazio(v) || v.toDouble() == 0; }

QVariant razaoSocial(hostdb::Session& s, const QVariant& empresa) {
    return s.scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
}

// The row's existence is the permission; a null scalar, meaning no row, is the refusal.
bool permitida(hostdb::Session& s, const QVariant& empresa) {
    return !s.scalar("SELECT 1 FROM KARVO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}).isNull();
}

}  // namespace

QString TextoSituacao(const QString& situacao) {
    if (situacao == QLatin1String("N")) return QStringLiteral("Pendente");
    if (situacao == QLatin1String("V")) return QStringLiteral("Vistado");
    if (situacao == QLatin1String("A")) return QStringLiteral("Aprovado");
    if (situacao == QLatin1String("R")) return QStringLiteral("Não Aprovado");
    return {};
}

// A null result becomes 0, and 0 switches the emission-date window off in HabilitarDataEmissao.
int DiasEmissaoTituloAvulso(hostdb::Session& s) {
    return s.scalar("SELECT VALOR_N FROM KARVO_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'")
        .toInt();
}

// The parameter is read last, so a title that is not being inserted, or has another origin, costs
// no query.
bool HabilitarDataEmissao(hostdb::Session& s, TDataSet& titulo) {
    return titulo.State() == dsInsert && texto(titulo, "ORIGEM").startsWith('D') && DiasEmissaoTituloAvulso(s) > 0;
}

// Titles outside the rule pass at once; for the others an empty or invalid date is refused just
// like one out of range.
std::optional<Recusa> ValidaDataEmissao(hostdb::Session& s, TDataSet& titulo, const QDate& hoje) {
    if (!HabilitarDataEmissao(s, titulo)) return std::nullopt;
    const int n = DiasEmissaoTituloAvulso(s);
    const QDate emissao = titulo.FieldByName("DATA_EMISSAO")->AsDateTime().date();
    // Both ends of the window are allowed: with n = 5 and today 10/03/2026, dates from 05/03/2026
    // to 10/03/2026 pass and 04/03/2026 is refused.
    const QDate primeira = hoje.addDays(-n);
    if (emissao.isValid() && primeira <= emissao && emissao <= hoje) return std::nullopt;
    return Recusa{Recusa::Aviso,
                  QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") +
                      primeira.toString("dd/MM/yyyy") + " e " + hoje.toString("dd/MM/yyyy"),
                  "DATA_EMISSAO", QStringLiteral("Atenção")};
}

// Needs the dataset already in a state that accepts field values. The key is drawn from the
// sequence here, before the title is saved, so an abandoned title leaves a gap in the numbering.
void PreencheNovoTitulo(hostdb::Session& s, TDataSet& t, const QVariant& empresaEscolhida, const QDate& hoje) {
    poe(t, "SEQUENCIAL_TITULO_PAGAR", s.scalar("SELECT KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL"));
    const QVariant atual = empresaAtual(s);
    // The chosen company wins over the session's current one; null, blank and 0 all mean that none
    // was chosen.
    const QVariant empresa = zeroOuVazio(empresaEscolhida) ? atual : empresaEscolhida;
    poe(t, "CODIGO_EMPRESA", empresa);
    poe(t, "RAZAO_SOCIAL_EMPRESA", razaoSocial(s, empresa));
    // The default collection place is looked up for the current company, not for the chosen one,
    // and falls back to the current company itself when the parameter is empty.
    QVariant local = s.scalar(
        "SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", atual}});
    if (vazio(local)) local = atual;
    poe(t, "CODIGO_EMPRESA_LOCAL", local);
    poe(t, "RAZAO_SOCIAL_LOCAL", razaoSocial(s, local));
    poe(t, "CODIGO_USUARIO", s.scalar("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = USER"));
    poe(t, "USUARIO_CRIACAO", s.user());
    poe(t, "ORIGEM", "D");
    poe(t, "MODALIDADE_PAGAMENTO", "00");
    // Amounts start at 0 instead of null, so arithmetic on them works before the user types
    // anything.
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        poe(t, c, 0);
    // These two describe the same choice, as code and as shown sign. VerificaTitulo later derives
    // the code from the sign, so they have to start in agreement.
    poe(t, "TIPO_DESCONTO", "P");
    poe(t, "DESC_TIPO_DESCONTO", "%");
    // Picks one species the user is allowed: DUP first, then TIT, then the lowest code of the
    // rest. ROWNUM stands outside the ordered subquery because Oracle numbers rows before sorting
    // them; placed inside, it would take an arbitrary row. A user without species gets no default.
    auto q = s.prepare(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM ("
        " SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO,"
        "        CASE E.CODIGO_ESPECIE WHEN 'DUP' THEN 1 WHEN 'TIT' THEN 2 ELSE 3 END ORDEM"
        "   FROM KARVO_FIN.ESPECIE_TITULO E, KARVO_FIN.ESPECIE_TITULO_USUARIO U"
        "  WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO"
        "  ORDER BY ORDEM, E.CODIGO_ESPECIE) WHERE ROWNUM = 1");
    q->bind("USUARIO", usuario(s));
    q->execute();
    if (q->next()) {
        poe(t, "SEQUENCIAL_ESPECIE_TITULO", q->value(0));
        poe(t, "CODIGO_ESPECIE", q->value(1));
        poe(t, "DESCRICAO_ESPECIE_TITULO", q->value(2));
    }
    q.reset();
    // The outer join keeps the company's row when its index has no description, so CODIGO_INDICE
    // is still filled.
    auto i = s.prepare(
        "SELECT E.CODIGO_INDICE, I.DESCRICAO, I.CIFRA FROM KARVO_FIS.EMPRESA E "
        "  LEFT JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE WHERE E.CODIGO_EMPRESA = :E");
    i->bind("E", empresa);
    i->execute();
    if (i->next()) {
        poe(t, "CODIGO_INDICE", i->value(0));
        poe(t, "DESCRICAO_INDICE", i->value(1));
        poe(t, "CIFRA", i->value(2));
    }
    i.reset();
    // These amounts borrow the format of VALOR so that they are shown with the same decimals.
    const QString formato = t.FieldByName("VALOR")->DisplayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        if (TField* f = t.FindField(c)) f->setDisplayFormat(formato);
    // Stored at midnight, the form in which ValorDaPesquisa binds a searched date, so an equality
    // search can match it.
    poe(t, "DATA_EMISSAO", QDateTime(hoje, QTime(0, 0)));
}

// NVL makes a title without matching occurrences return 0 instead of null. COMPLEMENTO is text,
// and TO_NUMBER raises an error on a complement that is not numeric, so the type condition in
// kOcorrenciaAbatimento matters.
QVariant AbatimentoOcorrencias(hostdb::Session& s, const QVariant& chave) {
    return s.scalar("SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) FROM KARVO_FIN.HISTORICO_OCORRENCIA H, "
                    "       KARVO_FIN.OCORRENCIA_PAGAR O "
                    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :T AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
                    "   AND " + QString(kOcorrenciaAbatimento),
                    {{"T", chave}});
}

// Checks and derived columns are interleaved on purpose: the species key set near the top is what
// the species permission tests further down, and the title key read early serves several later
// queries. Moving a check means moving the assignments it reads.
std::optional<Recusa> VerificaTitulo(hostdb::Session& s, TDataSet& t, const ContextoGravacao& c, const QDate& hoje) {
    if (vazio(campo(t, "MODALIDADE_PAGAMENTO"))) poe(t, "MODALIDADE_PAGAMENTO", "00");
    // The supplier's name stands for a successful lookup of the code, so a blank one means that
    // the code found nothing.
    if (vazio(campo(t, "RAZAO_SOCIAL_FORNECEDOR")))
        return Recusa{Recusa::Erro, QStringLiteral("Fornecedor inexistente ou inativo!"), "CODIGO_FORNECEDOR"};
    // The key is taken again from the typed code. An unknown code leaves it null, and the species
    // permission check below then finds no row and refuses.
    poe(t, "SEQUENCIAL_ESPECIE_TITULO",
        s.scalar("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KARVO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C",
                 {{"C", texto(t, "CODIGO_ESPECIE")}}));
    const QVariant chave = campo(t, "SEQUENCIAL_TITULO_PAGAR");
    poe(t, "FAVORECIDO", s.scalar("SELECT SUBSTR(KARVO_FIN.DESCRICAO_TITULO(:T), 1, 40) FROM DUAL", {{"T", chave}}));
    // The limit on distant due dates holds just for titles with a cost split, and is configured
    // per collection place.
    if (c.temCusto) {
        const int dias = s.scalar("SELECT NVL(DIAS_VENCIMENTO_FUTURO_PAGAR, 0) FROM KARVO_FIN.PARAMETROS "
                                  "WHERE CODIGO_EMPRESA = :E",
                                  {{"E", campo(t, "CODIGO_EMPRESA_LOCAL")}})
                             .toInt();
        const QDate emissao = t.FieldByName("DATA_EMISSAO")->AsDateTime().date();
        const QDate vencimento = t.FieldByName("DATA_VENCIMENTO")->AsDateTime().date();
        // A limit of 0 turns the check off, and a missing date skips it. With 365, an issue on
        // 01/01/2026 may fall due on 01/01/2027 (365 days) but not on 02/01/2027 (366).
        if (dias > 0 && emissao.isValid() && vencimento.isValid() && emissao.daysTo(vencimento) > dias)
            return Recusa{Recusa::Informacao,
                          QStringLiteral("Data vencimento maior que ") + QString::number(dias) + " dias!",
                          "DATA_VENCIMENTO"};
    }
    {
        // Two separate reasons can block a supplier: its own situation, or the entity it is linked
        // to.
        auto f = s.prepare("SELECT SITUACAO, ID_ENTIDADE FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F");
        f->bind("F", campo(t, "CODIGO_FORNECEDOR"));
        f->execute();
        if (f->next()) {
            const QString situacao = f->value(0).toString();
            const QVariant entidade = f->value(1);
            // Both values are copied out before the statement is released, since the entity check
            // below runs another query.
            f.reset();
            if (situacao == QLatin1String("I"))
                return Recusa{Recusa::Erro, QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"),
                              "CODIGO_FORNECEDOR"};
            // A supplier without an entity passes. An entity whose row is not found reads as 0 and
            // is refused like an inactive one.
            if (!vazio(entidade) &&
                s.scalar("SELECT NVL(ATIVA, 0) FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}})
                        .toInt() == 0)
                return Recusa{Recusa::Erro,
                              QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar "
                                             "o Cadastro de Entidades! "),
                              "CODIGO_FORNECEDOR"};
        }
    }
    // Origin T needs a contract unless one of the two exchange-contract columns is filled.
    if (texto(t, "ORIGEM") == QLatin1String("T") && zeroOuVazio(campo(t, "CONTRATO_CAMBIO")) &&
        zeroOuVazio(campo(t, "ID_CONTRATO_CAMBIO"))) {
        if (zeroOuVazio(campo(t, "ID_CONTRATO")))
            return Recusa{Recusa::Aviso, QStringLiteral("É necessário informar o contrato !"), "ID_CONTRATO"};
        // The contract must be of one of the three listed types, and belong to this supplier or to
        // none in particular.
        const QVariant ok = s.scalar(
            "SELECT 1 FROM KARVO_FIN.CONTRATO C, KARVO_FIN.TIPO_CONTRATO T "
            " WHERE C.ID_CONTRATO = :C AND T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG') "
            "   AND (C.CODIGO_FORNECEDOR = :F OR C.CODIGO_FORNECEDOR IS NULL)",
            {{"C", campo(t, "ID_CONTRATO")}, {"F", campo(t, "CODIGO_FORNECEDOR")}});
        if (ok.isNull())
            return Recusa{Recusa::Aviso, QStringLiteral("Este contrato não pertence a este fornecedor !"),
                          "ID_CONTRATO"};
    }
    // The stored occurrences decide the rebate; whatever value the field held is overwritten.
    poe(t, "ABATIMENTO", AbatimentoOcorrencias(s, chave));
    if (!permitida(s, campo(t, "CODIGO_EMPRESA")))
        return Recusa{Recusa::Erro, QStringLiteral("Empresa não permitida para este usuário! "), "CODIGO_EMPRESA"};
    if (!permitida(s, campo(t, "CODIGO_EMPRESA_LOCAL")))
        return Recusa{Recusa::Erro, QStringLiteral("Local de Cobrança não permitido para este usuário! "),
                      "CODIGO_EMPRESA_LOCAL"};
    // A discount needs its limit date; a discount of 0 does not.
    if (t.FieldByName("DESCONTO")->AsFloat() != 0 && t.FieldByName("DATA_DESCONTO")->IsNull())
        return Recusa{Recusa::Erro,
                      QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                                     "Desconto. Por favor, verifique!"),
                      "DATA_DESCONTO"};
    // A null species key matches nothing in SQL, so an unresolved code ends here as not permitted.
    const QVariant especie = s.scalar(
        "SELECT 1 FROM KARVO_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :E AND USUARIO = :U",
        {{"E", campo(t, "SEQUENCIAL_ESPECIE_TITULO")}, {"U", usuario(s)}});
    if (especie.isNull())
        return Recusa{Recusa::Erro,
                      QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                      "CODIGO_ESPECIE"};
    // Anything other than the percent sign is taken as a fixed amount.
    poe(t, "TIPO_DESCONTO", texto(t, "DESC_TIPO_DESCONTO") == QLatin1String("%") ? "P" : "V");
    if (auto r = ValidaDataEmissao(s, t, hoje)) return r;
    const QVariant favorecido = campo(t, "CODIGO_FAVORECIDO");
    // Without a payee the account link is cleared, so that an account chosen for an earlier payee
    // does not stay on the title.
    if (zeroOuVazio(favorecido)) {
        poe(t, "ID_CONTA_CORRENTE_ENTIDADE", QVariant());
        return std::nullopt;
    }
    // The account is the one the supplier's entity holds in favour of the payee's entity. With
    // several, MIN settles on the lowest key; with none, it yields null and the link is emptied.
    poe(t, "ID_CONTA_CORRENTE_ENTIDADE",
        s.scalar("SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE C, "
                 "       KARVO_MAT.FORNECEDOR F, KARVO_MAT.FORNECEDOR FV "
                 " WHERE F.CODIGO_FORNECEDOR = :F AND FV.CODIGO_FORNECEDOR = :FV "
                 "   AND C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ID_ENTIDADE_FAVORECIDO = FV.ID_ENTIDADE",
                 {{"F", campo(t, "CODIGO_FORNECEDOR")}, {"FV", favorecido}}));
    // The row in the database is compared with the edited payee: a different payee is refused when
    // the stored approval is 'A', while saving an approved title with the same payee goes through.
    if (c.alterando) {
        auto g = s.prepare(
            "SELECT CODIGO_FAVORECIDO, SITUACAO_APROVACAO FROM KARVO_FIN.TITULO_PAGAR "
            " WHERE SEQUENCIAL_TITULO_PAGAR = :T");
        g->bind("T", chave);
        g->execute();
        if (g->next() && g->value(0).toString() != favorecido.toString() &&
            g->value(1).toString() == QLatin1String("A"))
            return Recusa{Recusa::Erro,
                          QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                                         "necessário desfaça o processo de aprovação!"),
                          "CODIGO_FAVORECIDO"};
    }
    return std::nullopt;
}

// The origin rule depends on the screen, the approval rules on the configuration; both return a
// refusal without a column to focus.
std::optional<Recusa> VerificaExclusao(hostdb::Session& s, TDataSet& t, bool mostrada) {
    if (mostrada && QStringList{"M", "T", "A", "O"}.contains(texto(t, "ORIGEM")))
        return Recusa{Recusa::Informacao,
                      QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                                     "Adiantamentos e Conversão por suas respectivas Telas!")};
    // With approval switched off, rows left in the approval table do not block a deletion.
    if (s.scalar("SELECT NVL(APROVACAO_PAGAMENTO, 0) FROM KARVO.CONFIG_KARVO").toInt() == 1) {
        auto conta = [&](const char* tipo) {
            return s.scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR_APROVACAO "
                            "WHERE SEQUENCIAL_TITULO_PAGAR = :T AND TIPO = :TIPO",
                            {{"T", campo(t, "SEQUENCIAL_TITULO_PAGAR")}, {"TIPO", tipo}})
                .toInt();
        };
        // The order sets the message: a title with both 'A' and 'V' rows is reported as approved,
        // not as endorsed.
        if (conta("A") > 0)
            return Recusa{Recusa::Informacao, QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!")};
        if (conta("V") > 0)
            return Recusa{Recusa::Informacao, QStringLiteral("Atenção! Não é permitido excluir um título já vistado!")};
        if (conta("R") > 0)
            return Recusa{Recusa::Informacao,
                          QStringLiteral("Atenção! Não é permitido excluir um título reprovado!")};
    }
    return std::nullopt;
}

// Starts and commits nothing itself, so the removal belongs to the transaction of the caller.
void ExcluiDependentes(hostdb::Session& s, const QVariant& chave) {
    s.execute("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}});
}

namespace {
// Marks this routine's rows in the shared selection table KARVO.CLAUSULA_IN.
constexpr int kListaCheque = 4043;
}

// The keys go through a selection table instead of into the SQL text, which keeps the update a
// single statement however long the list is. An empty list returns before a transaction is opened.
void MarcaPedidoCheque(hostdb::Session& s, const QList<qint64>& chaves) {
    if (chaves.isEmpty()) return;
    s.begin();
    try {
        // Rows left under the same key would have their titles marked as well, so the list is
        // emptied before it is filled.
        s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C", {{"C", kListaCheque}});
        auto ins = s.prepare("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:C, :N)");
        for (qint64 k : chaves) {
            ins->bind("C", kListaCheque);
            ins->bind("N", k);
            ins->execute();
        }
        ins.reset();
        s.execute(
            "UPDATE KARVO_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR IN "
            "(SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C)",
            {{"C", kListaCheque}});
        // The list is emptied again before the commit, so no selection outlives the transaction.
        s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C", {{"C", kListaCheque}});
        s.commit();
    } catch (...) {
        // Undoes the marks together with the selection rows, then passes the error on to the
        // caller.
        s.rollback();
        throw;
    }
}

// The caller has to fill the selection rows for chaveLista first, since MarcaPedidoCheque leaves
// none behind. Interest counts whole days late and stops at 0 before the due date: 1.50 a day, 10
// days late, gives 15.00. The discount is an amount for type 'V' and a percentage otherwise: 5 on
// a title of 200.00 gives 5.00 or 10.00.
QString SqlSolicitacaoCheque(int chaveLista) {
    return QStringLiteral(
               "SELECT /*4043*/ V.*, ROUND(NVL(V.MORA_DIARIA, 0) * GREATEST(TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO), "
               "0), 2) VALOR_MORA, ROUND(CASE WHEN V.TIPO_DESCONTO = 'V' THEN NVL(V.DESCONTO, 0) "
               "ELSE NVL(V.VALOR, 0) * NVL(V.DESCONTO, 0) / 100 END, 2) VALOR_DESCONTO "
               "  FROM KARVO_FIN.V_TITULO_PAGAR V "
               " WHERE V.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = %1) "
               " ORDER BY V.DATA_VENCIMENTO, V.SEQUENCIAL_TITULO_PAGAR")
        .arg(chaveLista);
}

// Field 1 is the key, 6 to 8 are dates and 9 is the value, by the order of kParametros; LIKE
// patterns do not suit them.
bool CampoDeComparacao(int campo) { return campo == 1 || (campo >= 6 && campo <= 9); }

QStringList Operadores(int campo) {
    const QStringList comparacao{"=", "<", "<=", ">", ">=", "<>"};
    if (CampoDeComparacao(campo)) return comparacao;
    return QStringList{"Contendo", "Iniciado", "Finalizado"} + comparacao;
}

namespace {
bool ehLike(const QString& op) { return op == "Contendo" || op == "Iniciado" || op == "Finalizado"; }
}

// A key in p.chave replaces the open, paid and overdue boxes, so a title asked for by key is not
// hidden by its state.
QStringList BlocosDaPesquisa(const Pesquisa& p, bool restringeUsuario) {
    QStringList b;
    if (restringeUsuario) b << "CRITERIO-U";
    b << "CRITERIO-U2";
    if (!zeroOuVazio(p.empresa)) b << "CRITERIO-E";
    if (p.pagfor) b << "CRITERIO-R";
    if (p.chave != 0) {
        b << "CRITERIO-01";
    } else {
        // The boxes become one number, open 4, paid 2, overdue 1: open and overdue together give
        // 5. No box (0) and all three (7) add no state block.
        const int k = (p.aberto ? 4 : 0) | (p.liquidado ? 2 : 0) | (p.vencido ? 1 : 0);
        switch (k) {
        case 4: b << "CRITERIO-A" << "CRITERIO-B"; break;
        case 6: b << "CRITERIO-F"; break;
        case 5: b << "CRITERIO-A"; break;
        case 2: b << "CRITERIO-D"; break;
        case 3: b << "CRITERIO-C"; break;
        case 1: b << "CRITERIO-A" << "CRITERIO-C"; break;
        default: break;
        }
    }
    // The field number is padded to two digits to match the block names: field 7 gives
    // CRITERIO-07. Blank text adds no block, whatever the operator.
    if (!p.texto.trimmed().isEmpty()) b << QStringLiteral("CRITERIO-%1").arg(p.campo, 2, 10, QChar('0'));
    return b;
}

// Works line by line, so a condition has to share its line with the block's mark. Lines of other
// blocks keep their equality.
QString AplicaOperadorCriterio(const QString& sql, const QString& bloco, const QString& operador) {
    QStringList linhas = sql.split('\n');
    const QString marca = "/*" + bloco + "(";
    for (QString& l : linhas) {
        if (!l.contains(marca) && !l.contains(bloco + "(R)*/")) continue;
        // For "Contendo", " = :FAVORECIDO" becomes " LIKE :FAVORECIDO ESCAPE '\'"; for ">=", " =
        // :VALOR" becomes " >= :VALOR". The escape sign is the one escapaCoringas puts in the
        // value, so the two must change together. The spaces around "=" are part of the match.
        if (ehLike(operador)) l.replace(QRegularExpression(" = (:+\\w+)"), " LIKE \\1 ESCAPE '\\'");
        else l.replace(" = :", " " + operador + " :");
    }
    return linhas.join('\n');
}

namespace {
// Indexed by Pesquisa::campo, so the order is fixed: the number tests here, the block names and
// the operator lists rely on the same positions.
const char* const kParametros[] = {"NUMERO_TITULO", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO",
                                   "NOME_FANTASIA", "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_BAIXA", "VALOR",
                                   "CODIGO_FORNECEDOR", "NUMERO_ORDEM_VENDA", "NUMERO_REFERENCIA_FRIGORIFICO",
                                   "NUMERO_REFERENCIA_CLIENTE"};

// The backslash is doubled first; done last, it would double the ones just added before % and _.
QString escapaCoringas(QString v) {
    v.replace('\\', "\\\\");
    v.replace('%', "\\%");
    v.replace('_', "\\_");
    return v;
}
}  // namespace

// p.campo must lie between 0 and 13, as it indexes kParametros unchecked. The type returned
// follows the field: a double for key and value, a midnight date-time for dates, text for the
// others.
std::pair<QString, QVariant> ValorDaPesquisa(const Pesquisa& p) {
    QString v = p.caixa == 0 ? p.texto.toUpper() : p.caixa == 1 ? p.texto.toLower() : p.texto;
    v = v.trimmed();
    const QString nome = kParametros[p.campo];
    if (p.campo == 1 || p.campo == 9) {
        QString n = v;
        if (p.campo == 9) n.remove('.').replace(',', '.');
        bool ok = false;
        const double d = n.toDouble(&ok);
        if (!ok) throw std::invalid_argument(("'" + v + "' não é um número válido.").toStdString());
        return {nome, d};
    }
    if (p.campo >= 6 && p.campo <= 8) {
        const QDate d = QDate::fromString(v, "dd/MM/yyyy");
        if (!d.isValid()) throw std::invalid_argument(("'" + v + "' não é uma data válida.").toStdString());
        return {nome, QDateTime(d, QTime(0, 0))};
    }
    if (ehLike(p.operador)) {
        // Escaping comes before the wildcards are added, or those would be escaped too. "50%" with
        // "Contendo" becomes "%50\%%", which finds a literal percent sign.
        v = escapaCoringas(v);
        if (p.operador == "Contendo") v = "%" + v + "%";
        else if (p.operador == "Iniciado") v = v + "%";
        else v = "%" + v;
    }
    return {nome, v};
}

// Just an explicit 0 restricts; a user without an employee row, or with the column empty, sees the
// titles of others too.
bool RestringeTitulosUsuario(hostdb::Session& s) {
    const QVariant v = s.scalar("SELECT VISUALIZAR_TITULO_PAGAR FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U",
                                {{"U", s.user().trimmed()}});
    return !v.isNull() && v.toInt() == 0;
}

// Replaces one character by one, so the length stays the same: "Nº 12" becomes "N. 12" and "SÃO"
// becomes "SAO". Characters outside the lists, the cedilla among them, pass unchanged.
QString LimpaNumeroTitulo(const QString& numero) {
    QString r;
    for (QChar c : numero) {
        switch (c.unicode()) {
        case u'$': case u'@': case u'^': case u'`': case u'~': case u'ª': case u'º': case u'´': r += '.'; continue;
        case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': r += 'A'; continue;
        case u'È': case u'É': case u'Ê': case u'Ë': r += 'E'; continue;
        case u'Ì': case u'Í': case u'Î': case u'Ï': r += 'I'; continue;
        case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': r += 'O'; continue;
        case u'Ù': case u'Ú': case u'Û': case u'Ü': r += 'U'; continue;
        case u'à': case u'á': case u'â': case u'ã': case u'ä': r += 'a'; continue;
        case u'è': case u'é': case u'ê': case u'ë': r += 'e'; continue;
        case u'ì': case u'í': case u'î': case u'ï': r += 'i'; continue;
        case u'ò': case u'ó': case u'ô': case u'õ': case u'ö': r += 'o'; continue;
        case u'ù': case u'ú': case u'û': case u'ü': r += 'u'; continue;
        default: r += c;
        }
    }
    return r;
}

}  // namespace payables
