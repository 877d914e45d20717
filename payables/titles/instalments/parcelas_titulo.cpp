/*
 * Creates the instalments of a payable title as new rows copied from it, with their cost split.
 * GeraParcelas reads the title once, takes its number apart, and for each instalment works out
 * number, due date and value, inserts the row and has CopiaCustoTituloPagar rescale the cost lines
 * to that value. Each instalment has its own transaction, so a refusal or failure halfway keeps
 * those already committed. Refusals come back in the result for the caller to show; database
 * errors are thrown.
 */
#include "payables/titles/instalments/parcelas_titulo.h"

#include "payables/titles/cost_split/custo_titulo.h"

#include <cmath>
#include <vector>

namespace payables {

namespace {

// Whole cents make sums and differences exact; 10.25 becomes 1025, and halves round away from
// zero.
qint64 centavos(double v) { return std::llround(v * 100.0); }

// The columns a new instalment copies unchanged from its title.
const char* kCopiadas =
    "CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, "
    "SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, "
    "CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, "
    "ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, "
    "DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, "
    "TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, "
    "NOSSO_NUMERO";

}  // namespace

// Splits at the first two separators, "/" or "-": "NF123-1/3" gives prefix "NF123", parcela "1"
// and suffix "3". With no separator the whole number goes into parcela. The replace keeps the
// length, so positions found in formatado are also valid in numero.
NumeroTitulo DivideNumeroTitulo(const QString& numero) {
    QString formatado = numero;
    formatado.replace('/', '-');
    const int primeiro = int(formatado.indexOf('-')) + 1;  // 1-based, 0 when missing
    // The 1-based position of the first dash is, counted from 0, the character after it, so the
    // search doesn't find the same dash again.
    const int segundo = primeiro > 0 ? int(formatado.indexOf('-', primeiro)) + 1 : 0;
    const int inicio = primeiro + 1;
    const int fim = segundo - 1;
    NumeroTitulo n;
    if (inicio - 2 > 0) n.prefixo = numero.left(inicio - 2);
    if (fim > 0) n.sufixo = numero.mid(fim + 1, 100);
    n.parcela = (fim < inicio ? formatado.mid(inicio - 1, 100) : formatado.mid(inicio - 1, fim - inicio + 1)).trimmed();
    // "NF123-" has nothing after the dash and counts as instalment 1, so the next one made is 2.
    if (n.parcela.isEmpty()) n.parcela = QStringLiteral("1");
    return n;
}

// The title itself keeps its number, so new ones start one above: "1" gives 2. A part that is no
// integer, such as "A", starts the series at 1.
qint64 PrimeiraParcela(const NumeroTitulo& n) {
    bool ok = false;
    const qint64 p = n.parcela.toLongLong(&ok);
    return ok ? p + 1 : 1;
}

// Rebuilds the number with fixed separators, so "NF-1-3" is followed by "NF-2/3".
QString NumeroDaParcela(const NumeroTitulo& n, qint64 parcela) {
    QString s = n.prefixo + "-" + QString::number(parcela);
    if (!n.sufixo.isEmpty()) s += "/" + n.sufixo;
    return s;
}

QDate VencimentoParcela(hostdb::Session& s, ModoVencimento modo, const QDate& inicio, const QDate& anterior, int i,
                        int dias) {
    switch (modo) {
    case ModoVencimento::ProjecaoDias:
        // Counts from the previous instalment: with 30 days, 10 January leads to 9 February and,
        // in a common year, 11 March.
        return anterior.addDays(dias);
    // Months are added to the start date, not to the previous due date, so a short month doesn't
    // shift later ones. From 30 January the second instalment falls on 30 March; chained from 28
    // February, ADD_MONTHS would give 31 March.
    case ModoVencimento::DiaFixo: {
        const QString t = s.scalar("SELECT TO_CHAR(ADD_MONTHS(:D, :I), 'DD/MM/YYYY') FROM DUAL",
                                   {{"D", QDateTime(inicio, {})}, {"I", i}})
                              .toString();
        return QDate::fromString(t, "dd/MM/yyyy");
    }
    case ModoVencimento::DataFixa:
        break;
    }
    return inicio;
}

// Runs inside the transaction GeraParcelas has begun, so the title and its cost lines are
// committed or undone together. A title that already has cost lines is left alone, which keeps a
// split from being added twice.
void CopiaCustoTituloPagar(hostdb::Session& s, double valor, const QVariant& novo, const QVariant& origem) {
    if (s.scalar("SELECT COUNT(*) FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", novo}})
            .toInt() > 0)
        return;
    struct Linha {
        QVariant objeto, empenho, origem, historico;
        qint64 valor;
    };
    std::vector<Linha> linhas;
    auto q = s.prepare(
        "SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR FROM KARVO_FIN.CUSTO_TITULO_PAGAR "
        " WHERE SEQUENCIAL_TITULO_PAGAR = :T ORDER BY ID_CUSTO_TITULO_PAGAR");
    q->bind("T", origem);
    q->execute();
    qint64 soma = 0;
    while (q->next()) {
        linhas.push_back({q->value(0), q->value(1), q->value(2), q->value(3), centavos(q->value(4).toDouble())});
        soma += linhas.back().valor;
    }
    // The lines are held in memory and the cursor is released before inserting into the table it
    // was reading.
    q.reset();
    if (linhas.empty()) return;
    const qint64 total = centavos(valor);
    qint64 distribuido = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        Linha& l = linhas[i];
        // The last line takes what is left, so the split adds up to the title's value to the cent.
        // Lines of 33.33, 33.33 and 33.34 rescaled to 50.00 give 16.67, 16.67 and 16.66. When the
        // old lines add up to zero there is no ratio, and those before the last keep their value.
        if (i + 1 == linhas.size())
            l.valor = total - distribuido;
        else if (soma != 0)
            l.valor = std::llround(double(l.valor) * double(total) / double(soma));
        distribuido += l.valor;
        s.execute("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                  "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR) "
                  "VALUES (KARVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :O, :E, :R, :H, :V)",
                  {{"T", novo},
                   {"O", l.objeto},
                   {"E", l.empenho},
                   {"R", l.origem},
                   {"H", l.historico},
                   {"V", double(l.valor) / 100.0}});
    }
}

ResultadoParcelas GeraParcelas(hostdb::Session& s, const QVariant& origem, const PedidoParcelas& pedido) {
    ResultadoParcelas r;
    auto q = s.prepare(
        "SELECT NUMERO_TITULO, VALOR, ORIGEM, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, "
        "       SEQUENCIAL_NOTA_ENTRADA FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T");
    q->bind("T", origem);
    q->execute();
    if (!q->next()) return r;
    const QString numero = q->value(0).toString();
    const double valorTitulo = q->value(1).toDouble();
    const QString origemTitulo = q->value(2).toString();
    const QVariant empresa = q->value(3), especie = q->value(4), fornecedor = q->value(5), nota = q->value(6);
    q.reset();
    const NumeroTitulo partes = DivideNumeroTitulo(numero);
    qint64 n = PrimeiraParcela(partes);
    QDate vencimento = pedido.inicio;
    // A forecast is written with origin "P", which also keeps it out of the invoice remainder
    // below.
    const QString origemNova = pedido.previsao ? QStringLiteral("P") : origemTitulo;
    for (int i = 1; i <= pedido.quantidade; ++i, ++n) {
        // The due date is carried from pass to pass; as it starts at pedido.inicio, the first
        // instalment in ProjecaoDias falls dias days after that date, not on it.
        vencimento = VencimentoParcela(s, pedido.modo, pedido.inicio, vencimento, i, pedido.dias);
        // This and the two checks below come before begin, so they can return without a rollback.
        // They clear the last key but leave criadas counting what was committed.
        if (auto recusa = VerificaRateio(s, origem, especie, valorTitulo)) {
            r.ultimaChave = QVariant();
            r.parada = recusa;
            return r;
        }
        if (pedido.previsao && (pedido.empresaLocal.isNull() || pedido.empresaLocal.toString().trimmed().isEmpty())) {
            r.parada = Recusa{Recusa::Erro, QStringLiteral("É necessário informar a Empresa Local!  ")};
            r.ultimaChave = QVariant();
            return r;
        }
        if (pedido.previsao && !pedido.emissao.isValid()) {
            r.parada = Recusa{Recusa::Erro, QStringLiteral("É necessário informar data de Emissão!  ")};
            r.ultimaChave = QVariant();
            return r;
        }
        const QString numeroParcela = NumeroDaParcela(partes, n);
        s.begin();
        try {
            double valor = valorTitulo;
            // The last instalment absorbs the rounding of the incoming invoice. For an invoice of
            // 1000.00 and a title of 333.33 with two instalments, the first gets 333.33 and the
            // last 333.34. The sum includes the earlier passes because they carry the same invoice
            // key. A remainder of zero or less keeps the title's value.
            if (origemNova != "P" && i == pedido.quantidade && !nota.isNull()) {
                auto resto = s.prepare(
                    "SELECT NVL(N.VALOR_TOTAL - (SELECT SUM(T.VALOR) FROM KARVO_FIN.TITULO_PAGAR T "
                    "                             WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) "
                    "  FROM KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N");
                resto->bind("N", nota);
                resto->execute();
                if (resto->next() && resto->value(0).toDouble() > 0) valor = resto->value(0).toDouble();
            }
            valor = double(centavos(valor)) / 100.0;
            // Repeating the run on "NF-1/3" stops here, as "NF-2/3" already exists for the same
            // company, kind and supplier.
            const QVariant repetido = s.scalar(
                "SELECT 1 FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N AND CODIGO_EMPRESA = :E "
                "   AND SEQUENCIAL_ESPECIE_TITULO = :S AND CODIGO_FORNECEDOR = :F",
                {{"N", numeroParcela}, {"E", empresa}, {"S", especie}, {"F", fornecedor}});
            if (!repetido.isNull()) {
                s.rollback();
                r.ultimaChave = QVariant();
                r.parada = Recusa{Recusa::Aviso,
                                  QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo "
                                                 "número, fornecedor, espécie e empresa!")};
                return r;
            }
            // Drawn ahead of the insert because the cost lines and the result need the key too; a
            // rollback leaves a gap in the sequence.
            const QVariant nova = s.scalar("SELECT KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL");
            const QString copiadas = QString::fromLatin1(kCopiadas);
            // The same column list is used on both sides, which keeps copied columns and values
            // aligned. DECODE takes the issue date and local company from the request for a
            // forecast, and from the source title otherwise.
            s.execute("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, "
                      "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, ORIGEM, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL, "
                      "CODIGO_USUARIO, USUARIO_CRIACAO, " +
                          copiadas +
                          ") SELECT :CHAVE, :NUMERO, TO_DATE(:VENCE, 'DD/MM/YYYY'), TO_DATE(:VENCE, 'DD/MM/YYYY'), "
                          ":VALOR, :ORIGEM, DECODE(:PREVISAO, 1, :EMISSAO, DATA_EMISSAO), "
                          "DECODE(:PREVISAO, 1, :LOCAL, CODIGO_EMPRESA_LOCAL), UID, USER, " +
                          copiadas + " FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE",
                      {{"CHAVE", nova},
                       {"NUMERO", numeroParcela},
                       {"VENCE", vencimento.toString("dd/MM/yyyy")},
                       {"VALOR", valor},
                       {"ORIGEM", origemNova},
                       {"PREVISAO", pedido.previsao ? 1 : 0},
                       {"EMISSAO", pedido.emissao.isValid() ? QVariant(QDateTime(pedido.emissao, {})) : QVariant()},
                       {"LOCAL", pedido.empresaLocal},
                       {"ORIGEM_CHAVE", origem}});
            CopiaCustoTituloPagar(s, valor, nova, origem);
            s.commit();
            // Set only after the commit, so the key handed back belongs to a stored title.
            r.ultimaChave = nova;
            ++r.criadas;
        } catch (...) {
            // Undoes the current instalment only, then lets the caller see the error.
            s.rollback();
            throw;
        }
    }
    return r;
}

}  // namespace payables
