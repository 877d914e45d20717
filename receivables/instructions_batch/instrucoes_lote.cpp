/*
 * Builds the SQL and applies the business rules for issuing one collection instruction over many
 * open receivable titles. The search text is put together in layers: a base query over open
 * titles, a wrapper carrying the user's condition, and an exclusion of the titles already listed.
 * Confirma and ConfirmaDevolucao then write the gathered rows through the shared insere, the first
 * with its own transaction handling and the second inside the caller's. ExcluiInstrucoes takes
 * written instructions back by key. Business refusals return as messages or empty optionals, while
 * malformed input throws std::invalid_argument.
 */
#include "receivables/instructions_batch/instrucoes_lote.h"

#include "receivables/instructions/regras_instrucao.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace receivables::lote {

double Truncar(double valor) {
    const double inteiro = std::trunc(valor);
    // The 0.0001 makes up for binary fractions that fall just short. 1.005 is stored slightly
    // below itself, and without the nudge its third decimal would read as 4 and the result would
    // be 1.00 instead of 1.01.
    const double a = (valor - inteiro) * 100 + 0.0001;
    double r = inteiro + std::trunc(a) / 100;
    if (std::trunc((a - std::trunc(a)) * 10) >= 5) r += 0.01;
    return r;
}

// These names must match the column aliases of the title queries letter for letter, because
// CondicaoPesquisa puts them between double quotes. The aliases written without quotes in the SQL
// appear here in capitals, since Oracle folds unquoted names to upper case.
QStringList CamposTitulo() {
    return {QStringLiteral("Chave"),          QStringLiteral("Numero"),         QStringLiteral("Codigo Empresa"),
            QStringLiteral("Especie"),        QStringLiteral("Favorecido"),     QStringLiteral("Vencimento"),
            QStringLiteral("Valor"),          QStringLiteral("Codigo Cliente"), QString::fromUtf8("Data Emissão"),
            QStringLiteral("Origem"),         QStringLiteral("Codigo Banco"),   QStringLiteral("ABATIMENTO"),
            QStringLiteral("NUMERO_TITULO_BANCO"), QString::fromUtf8("Borderô"), QStringLiteral("VALOR_ABERTO")};
}

namespace {

// The list's columns over the open titles T.
QString colunasTitulos() {
    // The text ends inside its WHERE clause, so callers extend it with AND. The left joins keep a
    // title that has no species or client on record.
    return QString::fromUtf8(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\n"
        "       E.CODIGO_ESPECIE \"Especie\", SUBSTR(C.RAZAO_SOCIAL, 1, 40) \"Favorecido\",\n"
        "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\",\n"
        "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\",\n"
        "       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
        "       KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "  FROM KARVO_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " WHERE T.DATA_BAIXA IS NULL");
}

}  // namespace

// A company or local company bound as 0 switches that filter off. The date binds exist in the text
// only when a period is chosen, so the caller has to bind them in just those cases.
QString SqlTitulos(Periodo periodo) {
    QString sql = colunasTitulos() + QStringLiteral(
                                         "\n   AND (T.CODIGO_EMPRESA = :empresa OR :empresa = 0)\n"
                                         "   AND (T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local OR :codigo_empresa_local = 0)");
    if (periodo == Periodo::Vencimento) sql += "\n   AND T.data_vencimento between :data_inicial and :data_final";
    if (periodo == Periodo::Emissao) sql += "\n   AND T.data_emissao between :data_inicial and :data_final";
    return sql;
}

QString SqlTitulosPedido() {
    return colunasTitulos() + QStringLiteral(
                                  "\n   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
                                  "          FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                  "         WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");
}

// Titles whose order is on a settled ROMANEIO, restricted to species that go to the bank and to
// collection type CO. A title that already has an instruction with GERA_REMESSA = 1 is left out,
// so it isn't offered a second time.
QString SqlPastasFechadas(bool porEspecie) {
    // DISTINCT is needed because a title can be related to several orders, and an order can have
    // several ROMANEIO items; each combination would otherwise repeat the title.
    QString sql = QString::fromUtf8(
        "SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",\n"
        "       T.CODIGO_EMPRESA \"Codigo Empresa\", E.CODIGO_ESPECIE \"Especie\",\n"
        "       SUBSTR(C.RAZAO_SOCIAL, 1, 40) \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\",\n"
        "       T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\",\n"
        "       T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
        "       KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "  FROM KARVO_FIN.TITULO_RECEBER T\n"
        "  JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN KARVO_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
        "  JOIN KARVO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO\n"
        "  JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " WHERE T.DATA_BAIXA IS NULL AND RO.DATA_BAIXA IS NOT NULL\n"
        "   AND E.REMESSA_BANCARIA = 1 AND EC.TIPO = 'CO'\n"
        "   AND (T.CODIGO_EMPRESA = :empresa OR :empresa = 0)\n"
        "   AND (T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local OR :codigo_empresa_local = 0)\n"
        "   AND NOT EXISTS (SELECT 1 FROM KARVO_FIN.INSTRUCAO_TITULO I, KARVO_FIN.INSTRUCAO_COBRANCA IC\n"
        "                    WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "                      AND IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND IC.GERA_REMESSA = 1)");
    // This can simply be appended because the query ends in its WHERE clause; an ORDER BY added
    // above would break it.
    if (porEspecie) sql += " AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE";
    return sql;
}

// The base is wrapped as a subquery so that the condition can use the display aliases, which a
// WHERE at the base's own level could not see. An empty condition leaves the search unfiltered.
// The markers must stay block comments: SqlSemListados adds a closing parenthesis on the last
// line, which a "--" comment would swallow.
QString SqlPesquisa(const QString& base, const QString& condicao) {
    return "SELECT * FROM (" + base + ")\n/* Clausula WHERE */\n" + condicao + "\n/* Clausula ORDER BY */";
}

// The keys come from the rows of KARVO.CLAUSULA_IN under CHAVE 0, which must be filled before the
// query is opened. ConfirmaDevolucao writes to the same table under CHAVE 5, so the two sets don't
// mix.
QString SqlReunidos(const QString& base) {
    return "SELECT * FROM (" + base + ")\nWHERE \"Chave\" IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0)";
}

// Wraps the whole search once more, so the exclusion works whether or not the search has a WHERE
// of its own. With no keys only the wrapper remains and the rows are the same.
QString SqlSemListados(const QString& pesquisa, const std::vector<qint64>& chaves) {
    return "SELECT * FROM ( " + pesquisa + " ) " + ExclusaoTitulos(chaves);
}

namespace {

QString escapaPadrao(QString v) {
    // The backslash has to be doubled first; done last, it would also double the ones added before
    // % and _. "50%_A" becomes "50\%\_A" and so matches those characters literally.
    v.replace('\\', QStringLiteral("\\\\"));
    v.replace('%', QStringLiteral("\\%"));
    v.replace('_', QStringLiteral("\\_"));
    return v;
}

}  // namespace

// Turns the user's choice of column, operator and value into a WHERE clause with its bound
// parameter. The value always travels as the bind VALOR_PESQUISA, trimmed; only the column and
// operator become part of the text.
Condicao CondicaoPesquisa(const QStringList& campos, const QString& coluna, const QString& operador,
                          const QString& valor) {
    // A column name can't be a bind variable, so it is accepted only from the known list, and
    // never with a quote that would end the quoted identifier early.
    if (!campos.contains(coluna) || coluna.contains('"'))
        throw std::invalid_argument(QString::fromUtf8("Coluna de pesquisa inválida: \"%1\".").arg(coluna).toStdString());
    const QString c = '"' + coluna + '"';
    const QString v = valor.trimmed();
    Condicao r;
    const auto padrao = [&](const QString& p) {
        r.sql = "WHERE " + c + " LIKE :VALOR_PESQUISA ESCAPE '\\'";
        r.params = {{QStringLiteral("VALOR_PESQUISA"), p}};
    };
    // An empty value yields the pattern "%%", which matches every row whose column is not null;
    // rows with a null there drop out of the result.
    if (operador == "Contendo") {
        padrao('%' + escapaPadrao(v) + '%');
    } else if (operador == "Iniciado") {
        padrao(escapaPadrao(v) + '%');
    } else if (operador == "Finalizado") {
        padrao('%' + escapaPadrao(v));
    } else {
        // The operator is pasted into the SQL, so anything outside this list is refused with an
        // exception.
        static const QStringList comparacoes = {"=", "<", "<=", ">", ">=", "<>"};
        if (!comparacoes.contains(operador))
            throw std::invalid_argument(QString::fromUtf8("Operador inválido: \"%1\".").arg(operador).toStdString());
        r.sql = "WHERE " + c + ' ' + operador + " :VALOR_PESQUISA";
        r.params = {{QStringLiteral("VALOR_PESQUISA"), v}};
    }
    return r;
}

QString ExclusaoTitulos(const std::vector<qint64>& chaves) {
    // "NOT IN ()" is not valid SQL, so an empty list produces no clause at all.
    if (chaves.empty()) return {};
    QStringList l;
    for (qint64 k : chaves) l << QString::number(k);
    return QStringLiteral("WHERE \"Chave\" NOT IN (") + l.join(',') + ')';
}

// There are three outcomes: nullopt accepts the complement, a text is the refusal to show, and an
// exception means that a numeric complement could not be read as a number. Zero is accepted for
// type N, and types other than N and D are not checked.
std::optional<QString> VerificaComplemento(const QString& tipo, const QString& complemento) {
    if (tipo == "N") {
        const std::optional<double> v = ValorComplemento(complemento);
        if (!v)
            throw std::invalid_argument(
                QString::fromUtf8("\"%1\" não é um valor numérico válido.").arg(complemento).toStdString());
        if (*v < 0) return QString::fromUtf8("Não são permitidos valores negativos!");
    } else if (tipo == "D") {
        // The date must exist in the calendar as well as fit the format: 31/02/2024 is refused.
        if (!QDate::fromString(complemento.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
            return QString::fromUtf8("Data inválida. Por favor, verifique!");
    }
    return std::nullopt;
}

// Accounts of one bank that belong to the given company or to a company that has it as a branch.
// SelecionaConta uses this text as a subquery and refers to the quoted aliases "Chave" and
// "Número", so renaming those breaks it.
const char* const kContasEspecie =
    "SELECT CC.NUMERO_CONTA \"Número\", CC.NOME \"Descrição\", AG.CODIGO_BANCO \"Banco\", BA.NOME \"Nome Banco\",\n"
    "       AG.CODIGO_AGENCIA \"Agência\", AG.NOME \"Nome Agência\", CC.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\n"
    "  FROM KARVO_FIN.CONTA_CORRENTE CC\n"
    "  JOIN KARVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "  JOIN KARVO_FIN.BANCO BA ON BA.CODIGO_BANCO = AG.CODIGO_BANCO\n"
    " WHERE AG.CODIGO_BANCO = :BANCO\n"
    "   AND (CC.CODIGO_EMPRESA = :EMPRESA\n"
    "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
    " ORDER BY AG.CODIGO_BANCO, CC.NUMERO_CONTA";

// Finds the account key for a species, local company and typed number. The checks run in a fixed
// order and the first failure sets mensagem. Success is a filled chave with no mensagem; when
// several accounts match, varias is set without a mensagem, so the caller must test both.
Conta SelecionaConta(hostdb::Session& s, const QVariant& especie, const QString& empresaLocal, const QString& numero) {
    Conta r;
    if (especie.toString().trimmed().isEmpty()) {
        r.mensagem = QString::fromUtf8("Informe a Epécie de Cobrança!");
        return r;
    }
    auto e = s.prepare(QStringLiteral("SELECT CODIGO_BANCO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"));
    e->bind("E", especie);
    e->execute();
    if (!e->next()) {
        r.mensagem = QString::fromUtf8("Espécie de Cobrança não cadastrada!");
        return r;
    }
    // The bank of the species limits the account search below, so a species without a bank can't
    // go further.
    const QVariant banco = e->value(0);
    if (banco.isNull()) {
        r.mensagem = QString::fromUtf8("Banco não informado na Epécie de Cobrança!");
        return r;
    }
    if (empresaLocal.trimmed().isEmpty()) {
        r.mensagem = QString::fromUtf8("Informe a Empresa Local!");
        return r;
    }
    if (numero.trimmed().isEmpty()) {
        r.mensagem = QString::fromUtf8("Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de "
                                       "alteração de Espécie de Cobrança.");
        return r;
    }
    bool okEmpresa = false, okNumero = false;
    const qlonglong empresa = empresaLocal.trimmed().toLongLong(&okEmpresa);
    const double conta = numero.trimmed().toDouble(&okNumero);
    if (!okEmpresa || !okNumero)
        throw std::invalid_argument(QString::fromUtf8("\"%1\" não é um valor numérico válido.")
                                        .arg(okEmpresa ? numero : empresaLocal)
                                        .toStdString());
    // Account numbers are stored as texts, with or without leading zeros.
    auto q = s.prepare(QString::fromUtf8("SELECT \"Chave\" FROM (") + QString::fromUtf8(kContasEspecie) +
                       QString::fromUtf8(") WHERE \"Número\" + 0 = :NUMERO"));
    q->bind("BANCO", banco);
    q->bind("EMPRESA", empresa);
    q->bind("NUMERO", conta);
    q->execute();
    // All rows are read because the numeric comparison can match more than one account: "00123"
    // and "123" both equal 123. The first key is kept only while it is the sole match.
    int n = 0;
    while (q->next()) {
        if (n++ == 0) r.chave = q->value(0).toDouble();
    }
    if (n == 0)
        r.mensagem = QString::fromUtf8("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    // An ambiguous number must not pick an account by chance, so the key found first is discarded.
    if (n > 1) {
        r.chave = 0;
        r.varias = true;
    }
    return r;
}

namespace {

// An empty setting is not "METODO_C"; a failing read fails the confirmation
// rather than writing the other method's figures.
bool metodoC(hostdb::Session& s, const QString& coluna) {
    // The column name is joined into the text, so callers must pass fixed names, as
    // EncargosEspecie does. Case and surrounding blanks in the setting don't matter.
    return s.scalar("SELECT " + coluna + " FROM KARVO.CONFIG_KARVO").toString().trimmed().toUpper() == "METODO_C";
}

// Writes one instruction, applies its effect to the title and returns the new key. It neither
// begins nor commits, so the row and its effect stay together only if the caller holds a
// transaction.
qint64 insere(hostdb::Session& s, const LinhaInstrucao& l) {
    // The key is fetched before the insert because it fills both ID_INSTRUCAO_TITULO and
    // SEQUENCIAL_INSTRUCAO_RECEBER, and is also returned. ExcluiInstrucoes later finds the row by
    // the second column.
    const qint64 chave = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL FROM DUAL")).toLongLong();
    s.execute(QStringLiteral(
                  "INSERT INTO KARVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_INSTRUCAO_RECEBER, "
                  "CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, "
                  "SEQ_CONTA_CORRENTE, DATA_CRIACAO, ORIGEM, USUARIO_CRIACAO) "
                  "VALUES (:K, :K, :CODIGO, :TITULO, :DATA, UID, :COMPLEMENTO, :OBSERVACAO, :CONTA, SYSDATE, 'M', USER)"),
              {{"K", chave},
               {"CODIGO", l.codigo},
               {"TITULO", l.titulo},
               {"DATA", QDateTime(l.data, QTime(0, 0))},
               {"COMPLEMENTO", l.complemento},
               {"OBSERVACAO", l.observacao},
               {"CONTA", l.conta > 0 ? QVariant(l.conta) : QVariant()}});
    // The last argument is false when an instruction is entered; ExcluiInstrucoes makes the same
    // call with true before deleting it.
    AplicaEfeitoInstrucao(s, l.titulo, l.codigo, l.complemento, false);
    return chave;
}

}  // namespace

// Works out the late interest and fine a title takes on when its collection species changes.
// Nullopt means the title's present figures stay: the species or open title was not found, the
// title's ORIGEM isn't D, the species type isn't CO, or the bank doesn't change.
std::optional<Encargos> EncargosEspecie(hostdb::Session& s, qint64 titulo, const QVariant& especie) {
    auto e = s.prepare(QStringLiteral("SELECT TIPO, CODIGO_BANCO, NVL(PERCENTUAL_MORA_DIARIA, 0), NVL(MULTA, 0) "
                                      "FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"));
    e->bind("E", especie);
    e->execute();
    if (!e->next()) return std::nullopt;
    const QString tipo = e->value(0).toString();
    const QVariant banco = e->value(1);
    const double mora = e->value(2).toDouble(), multa = e->value(3).toDouble();
    auto t = s.prepare(QStringLiteral("SELECT ORIGEM, CODIGO_BANCO, NVL(VALOR, 0) FROM KARVO_FIN.TITULO_RECEBER "
                                      "WHERE SEQUENCIAL_TITULO_RECEBER = :T AND DATA_BAIXA IS NULL"));
    t->bind("T", titulo);
    t->execute();
    if (!t->next() || t->value(0).toString() != "D" || tipo != "CO") return std::nullopt;
    // Only two known and equal banks count as no change. If either is null the charges are worked
    // out again.
    if (!t->value(1).isNull() && !banco.isNull() && t->value(1).toLongLong() == banco.toLongLong()) return std::nullopt;
    const double valor = t->value(2).toDouble();
    // For a title of 1000 with PERCENTUAL_MORA_DIARIA 0.2 and MULTA 2, METODO_C gives a daily
    // interest of 0.2 as it stands and a fine of 1000 * 2 / 100 = 20. Any other setting gives
    // interest of 1000 * 0.2 / 100 = 2 and a fine of 2 as it stands.
    Encargos r;
    // The two settings work in opposite senses.
    r.moraDiaria = metodoC(s, "CALCULO_MORA") ? mora : valor * mora / 100;
    r.multa = metodoC(s, "CALCULO_MULTA") ? valor * multa / 100 : multa;
    // To the columns' scale before the write.
    r.moraDiaria = std::round(r.moraDiaria * 10000) / 10000;
    r.multa = std::round(r.multa * 100) / 100;
    return r;
}

void Confirma(hostdb::Session& s, const std::vector<LinhaInstrucao>& linhas) {
    // This has to be read before begin, after which the session would be in a transaction either
    // way. It decides whether the commit belongs here or stays with the caller.
    const bool propria = !s.inTransaction();
    s.begin();
    try {
        for (const LinhaInstrucao& l : linhas) {
            // The instruction goes in first, so EncargosEspecie reads the title with the
            // instruction's effect already applied. A row without a species leaves the charges
            // alone.
            insere(s, l);
            if (l.especie.isNull()) continue;
            if (auto e = EncargosEspecie(s, l.titulo, l.especie))
                s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET MULTA = :M, MORA_DIARIA = :J "
                                         "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                          {{"M", e->multa}, {"J", e->moraDiaria}, {"T", l.titulo}});
        }
        if (propria) s.commit();
    } catch (...) {
        s.rollback();
        throw;
    }
}

// Proposes the instruction code for a return. An empty optional means an unknown species or a kind
// of return with no proposal; an optional holding a null value means the kind has a setting but it
// isn't filled in, or the company has no parameter row.
std::optional<QVariant> CodigoDevolucao(hostdb::Session& s, const ContextoDevolucao& d, const QVariant& especie) {
    auto e = s.prepare(QStringLiteral("SELECT COBRANCA_ELETRONICA FROM KARVO_FIN.ESPECIE_COBRANCA "
                                      "WHERE ID_ESPECIE_COBRANCA = :E"));
    e->bind("E", especie);
    e->execute();
    if (!e->next()) return std::nullopt;
    const bool eletronica = e->value(0).toInt() == 1;
    auto p = s.prepare(QStringLiteral(
        "SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO, "
        "INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO, "
        "DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO FROM KARVO_FIN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA"));
    p->execute();
    const bool tem = p->next();
    // The numbers passed to v are positions in the SELECT list above, so its order can't change
    // alone. The pairs don't run the same way: 4 is without sending and 5 with, while 6 is with
    // and 7 without. An integral return of kind 1 reads position 1 when collection is electronic
    // and 3 when it isn't.
    const auto v = [&](int i) { return tem ? p->value(i) : QVariant(); };
    std::optional<QVariant> r;
    if ((d.tipo == 0 && d.quebraPeso) || d.tipo == 6)
        r = v(eletronica ? 5 : 4);
    else if (d.tipo == 0 || d.tipo == 1)
        r = eletronica ? v(d.integral ? 1 : 0) : v(d.integral ? 3 : 2);
    if (d.tipo == 8) r = v(eletronica ? 6 : 7);
    return r;
}

namespace {

// The shortest general form, with a comma for the decimals.
QString simples(double v) {
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives "0,3". Trailing zeros are
    // dropped and thousands are not separated: 1234.5 gives "1234,5".
    return QString::number(v, 'g', 15).replace('.', ',');
}

}  // namespace

// Gives the amount for the instruction's complement as text. Composition O takes precedence over
// the other cases.
QString ComplementoDevolucao(const ContextoDevolucao& d, double valor, double abatimento, double valorAberto) {
    if (d.composicao == "O") return simples(Truncar(d.descontoSobrepreco));
    if (d.agrupado != 1) {
        if (d.integral || d.tipo == 3 || d.tipo == 6) {
            // The full discount plus ICMS-ST is used only while the title's open value covers it;
            // otherwise the open value is the limit. The covered case is written with a thousands
            // point and two decimals, "1.234,50", unlike the form from simples, so whatever reads
            // the complement has to accept both.
            const double v = d.totalDesconto2 + d.totalIcmsSt;
            if (valorAberto >= v) return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
            return simples(valorAberto);
        }
        return simples(d.totalGeral);
    }
    // In a grouped return the discount may not exceed what the existing rebate leaves. With value
    // 100 and rebate 30, a discount of 80 makes a = 110 and yields "70", while a discount of 50
    // makes a = 80 and yields "50".
    const double a = abatimento + d.totalDesconto;
    return simples(valor < a ? valor - abatimento : d.totalDesconto);
}

// Writes the rows, links each to the return and returns their keys in row order. It opens no
// transaction, and if a row fails the keys of earlier ones are lost with the exception, so only
// the caller's rollback can undo them. Unlike Confirma, it doesn't recalculate charges.
std::vector<qint64> ConfirmaDevolucao(hostdb::Session& s, const std::vector<LinhaInstrucao>& linhas,
                                      const ContextoDevolucao& d) {
    std::vector<qint64> chaves;
    for (const LinhaInstrucao& l : linhas) {
        const qint64 k = insere(s, l);
        s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(:D, :I); END;"),
                  {{"D", d.idDevolucao}, {"I", k}});
        s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, :T)"), {{"T", l.titulo}});
        chaves.push_back(k);
    }
    return chaves;
}

// Compares the integral instructions on the order's titles with the return's total and gives a
// question for the user when they differ. Nullopt means there is nothing to ask, which includes
// grouped, partial and composition O returns and kinds other than 0 and 1.
std::optional<QString> VerificaFechamento(hostdb::Session& s, const ContextoDevolucao& d) {
    if (d.agrupado != 0 || (d.tipo != 0 && d.tipo != 1) || !d.integral || d.composicao == "O") return std::nullopt;
    auto q = s.prepare(QStringLiteral(
        "SELECT I.COMPLEMENTO FROM KARVO_FIN.INSTRUCAO_TITULO I WHERE I.CODIGO_INSTRUCAO_COBRANCA = :C "
        "AND I.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER "
        "FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :P)"));
    q->bind("C", d.instrucaoIntegral);
    q->bind("P", d.sequencialPedido);
    q->execute();
    double soma = 0;
    while (q->next()) soma += ValorComplemento(q->value(0).toString()).value_or(0);
    // Both sides are rounded to cents, and the half-cent tolerance absorbs what binary storage
    // leaves over. A difference of 0.01 still raises the question. A complement that can't be read
    // as a number was counted as zero.
    soma = std::round(soma * 100) / 100;
    if (std::abs(soma - std::round(d.totalDesconto * 100) / 100) < 0.005) return std::nullopt;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QString::fromUtf8("Valor da Instrução (R$ %1) não confere com o Valor Total da Devolução (R$ %2). "
                             "Deseja Continuar!")
        .arg(br.toString(soma, 'f', 2), br.toString(d.totalDesconto, 'f', 2));
}

// Takes back the given instructions, such as the keys ConfirmaDevolucao returned. Keys no longer
// on record are skipped. It has no transaction of its own, so the undone effect and the two
// deletes hold together only within the caller's.
void ExcluiInstrucoes(hostdb::Session& s, const std::vector<qint64>& instrucoes) {
    for (qint64 k : instrucoes) {
        auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO "
                                          "FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :K"));
        q->bind("K", k);
        q->execute();
        if (!q->next()) continue;
        // The effect is undone from the stored title, code and complement, so this has to come
        // before the row is deleted. The link to the return goes next, and the instruction it
        // refers to last.
        AplicaEfeitoInstrucao(s, q->value(0), q->value(1), q->value(2), true);
        s.execute(QStringLiteral("DELETE FROM KARVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :K"),
                  {{"K", k}});
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :K"),
                  {{"K", k}});
    }
}

}  // namespace receivables::lote
