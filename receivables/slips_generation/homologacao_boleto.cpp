/*
 * Watches whether the slip set-up of an account and species still matches the one that was
 * homologated. VerificaHomologacaoBoleto drives it: it empties the divergence table, loads the
 * pair's row, builds the current key as text joined with "|", and then either stores that key
 * scrambled or has ComparaChaveHomologacao unscramble the stored one and record the differences.
 * Key and labels both come from the table campos and are matched purely by position, so the two
 * must be built in the same order. ExisteDivergenciaHomologacao reads what the last check left
 * behind.
 */
#include "receivables/slips_generation/homologacao_boleto.h"

#include "framework/routines/scrambler.h"
#include "framework/routines/text_sql.h"

#include <data/format.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <algorithm>

namespace receivables::slips {

namespace {

// Key fields 1 to 46 and 48 to 53 (the 47th is the agency data, itself six).
struct Campo {
    // Stored as CAMPO_ALTERADO in a divergence row, so it is the text by which users recognise the
    // setting.
    const char* rotulo;
    const char* coluna;  // of the slip row; null: see fonte
    int fonte = 0;  // 0 row, 1 financial parameters, 2 observation, 3 agency post, 4 sales parameters
};

// The order is the key's format. Stored keys hold values without names, so moving an entry sets
// old values against the wrong setting, and adding or removing one makes every stored key fail the
// field count until it is stored again.
const Campo campos[] = {
    {"Número Documento", "NUMERO_DOCUMENTO_BOLETO"},
    {"Impressão Vencimento", "IMPRESSAO_VENCIMENTO_FAT"},
    {"Complemento Cedente", "COMPLEMENTO_CEDENTE"},
    {"Valor Mínimo Boleto", "VALOR_MINIMO_BOLETO"},
    {"Não Imprimir/Enviar Boleto no Faturamento", "NAO_EMITE_BOLETO_FATURAMENTO"},
    {"Taxa Adicional", "TAXA_ADICIONAL"},
    {"Mora Diária", "PERCENTUAL_MORA_DIARIA"},
    {"Local Pagamento", "LOCAL_PAGAMENTO"},
    {"Carteira", "CARTEIRA"},
    {"Carteira Boleto", "CARTEIRA_IMPRESSAO"},
    {"Espécie Boleto", "ESPECIE_BOLETO"},
    {"Nome Cedente", "NOME_CEDENTE"},
    {"Imprime Endereço Cedente", "IMPRIME_ENDERECO_CEDENTE"},
    {"Endereço Cedente", "ENDERECO_CEDENTE"},
    {"Imprime Sacador Avalista", "IMPRIME_SACADOR_AVALISTA"},
    {"Uso Banco", "USO_BANCO_COBRANCA"},
    {"Imprime Dígito Verificador", "IMPRIME_DIGITO_VERIFICADOR"},
    {"Seguir Regra Padrão para o Nosso Número", "NOSSO_NUMERO_REGRA_PADRAO"},
    {"Aceite", "ACEITE_COBRANCA"},
    {"Código Cedente Formatado", "CODIGO_CEDENTE_FORMATADO"},
    {"Código Cedente", "CODIGO_CEDENTE"},
    {"Dígito Cedente", "DIGITO_CEDENTE"},
    {"Código Empresa Banco", "CODIGO_EMPRESA_BANCO"},
    {"Identificação Empresa", "IDENTIFICACAO_EMPRESA_COBRANCA"},
    {"Sequencial Conta Corrente Default", "SEQ_CONTA_CORRENTE_DEFAULT"},
    {"Conta Corrente Default", "CONTA_CORRENTE_DEFAULT"},
    {"Dígito Conta Corrente Default", "DIGITO_CONTA_CORRENTE_DEFAULT"},
    {"Tipo Conta", "TIPO_CONTA"},
    {"Multa", "MULTA"},
    {"Tipo Identificador Boleto", "TIPO_IDENTIFICADOR_BOLETO"},
    {"Cobrança Registrada", "COBRANCA_REGISTRADA"},
    {"Tipo Cobrança", "TIPO_COBRANCA_CARTEIRA"},
    {"CIP", "CIP"},
    {"Responsabilidade Boleto", "BOLETO_RESPONSABILIDADE"},
    {"Dias Protesto", "DIAS_PROTESTO"},
    {"Convênio Pagamento", "CODIGO_CONVENIO_PAGAMENTO"},
    {"Imprime Linha Digitável no Recibo do Pagador", "LINHA_DIGITAVEL_RECIB_PAGADOR"},
    {"Operação DAYCOVAL", "OPERACAO_DAYCOVAL"},
    {"Código Cedente DAYCOVAL", "CODIGO_CEDENTE_DAYCOVAL"},
    {"Dígito Cedente DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL"},
    {"Nome Beneficiário", "NOME_BENEFICIARIO"},
    {"Imprime Comprovante Entrega", "IMPRIME_COMPROVANTE_ENTREGA", 1},
    {"Observação", nullptr, 2},
    {"Posto Agência", nullptr, 3},
    {"Conta Correspondente", "SEQ_CONTA_CORRESPONDENTE"},
    {"Banco Correspondente", "BANCO_CORRESPONDENTE"},
    // 47 to 52: the agency data
    {"Desconto Abatimento Boleto", "DESCONTO_ABATIMENTO_BOLETO", 4},
    {"Início Faixa", "NOSSO_NUMERO_INI"},
    {"Fim Faixa", "NOSSO_NUMERO_FIM"},
    {"Prefixo/Código Convenio", "PREFIXO_BOLETO"},
    {"Quantidade para Aviso", "QUANTIDADE_RESTA_MSG"},
    {"Exibir Aviso de Término da Faixa", "FLAG_MENSAGEM"},
};

// Labels for the single text V_DadosAgenciaBoleto, which is expected to bring six values already
// separated by "|".
const char* const rotulosAgencia[] = {"Agencia Default", "Dígito Agência Default", "Agência Correspondente",
                                      "Dígito Agência Correspondente", "Conta Correspondente",
                                      "Dígito Conta Correspondente"};

// Picks the record a value comes from. Sources 2 and 3 ignore coluna, which is null in those
// entries and must not reach texto().
QString textoCampo(const Campo& c, const FontesHomologacao& f) {
    switch (c.fonte) {
    case 1: return f.parametrosFinanceiro.texto(QLatin1String(c.coluna));
    case 2: return f.V_ObservacaoBoleto;
    case 3: return f.V_PostoAgencia;
    case 4: return f.parametros.texto(QLatin1String(c.coluna));
    default: return f.linha.texto(QLatin1String(c.coluna));
    }
}

// Line breaks removed, then cut at every "|".
QStringList campos_(QString chave) {
    // Applied to the stored and the current key alike, so a difference in line breaks alone, for
    // instance in the observation, is no divergence.
    chave.remove(QLatin1Char('\r'));
    chave.remove(QLatin1Char('\n'));
    return chave.split(QLatin1Char('|'));
}

// Writes one row per changed setting. It relies on the caller having set the title in the record,
// since CarregaHomologacaoBoleto does not fill it.
void insereDivergencia(hostdb::Session& s, const THomologacaoBoleto& h, const QString& rotulo, const QString& antigo,
                       const QString& novo) {
    s.execute(QStringLiteral("INSERT INTO KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
                             "ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) "
                             "VALUES (:CONTA, :ESPECIE, :TITULO, :CAMPO, :ANTIGO, :NOVO)"),
              {{QStringLiteral("CONTA"), h.sequencial_conta_corrente},
               {QStringLiteral("ESPECIE"), h.Id_especie_cobranca},
               {QStringLiteral("TITULO"), h.Sequencial_titulo_receber},
               {QStringLiteral("CAMPO"), rotulo},
               {QStringLiteral("ANTIGO"), antigo},
               {QStringLiteral("NOVO"), novo}});
}

// Expects the key already scrambled. Each slip generated during homologation overwrites the
// previous key and adds a history row, so the last one before approval becomes the reference.
void gravaChaveHomologacao(hostdb::Session& s, const THomologacaoBoleto& h, const QString& chave) {
    // Taken once from the database, so the key and its history row carry exactly the same moment.
    const QDateTime agora = s.scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
    const QString usuario = s.user();
    bool numerica = false;
    int versao = h.Versao_chave_boleto.toInt(&numerica);
    // An empty or non-numeric version is stored as 1, the version that MontaChaveHomologacao
    // builds.
    if (!numerica) versao = 1;
    // NVL turns a missing flag into 0 but leaves an existing one alone; storing a key never
    // homologates the pair.
    s.execute(QStringLiteral("UPDATE KARVO_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :CHAVE, "
                             "HOMOLOGADO = NVL(HOMOLOGADO, 0), DATA_CHAVE_BOLETO = :DATA, USUARIO_CHAVE_BOLETO = :USUARIO, "
                             "VERSAO_CHAVE_BOLETO = :VERSAO WHERE ID_HOMOLOGACAO_BOLETO = :ID"),
              {{QStringLiteral("CHAVE"), chave},
               {QStringLiteral("DATA"), agora},
               {QStringLiteral("USUARIO"), usuario},
               {QStringLiteral("VERSAO"), versao},
               {QStringLiteral("ID"), h.Id_homologacao_boleto}});
    s.execute(QStringLiteral("INSERT INTO KARVO_FIN.HISTORICO_HOMOLOGACAO (ID_HISTORICO_HOMOLOGACAO, "
                             "SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA) "
                             "VALUES (KARVO_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :CONTA, :ESPECIE, 'B', :TITULO, :USUARIO, :DATA)"),
              {{QStringLiteral("CONTA"), h.sequencial_conta_corrente},
               {QStringLiteral("ESPECIE"), h.Id_especie_cobranca},
               {QStringLiteral("TITULO"), h.Sequencial_titulo_receber},
               {QStringLiteral("USUARIO"), usuario},
               {QStringLiteral("DATA"), agora}});
}

}  // namespace

const QStringList& RotulosChaveHomologacao() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList r = [] {
        QStringList l;
        // Labels 1 to 46 come from the table, 47 to 52 from the agency and 53 to 58 from the rest
        // of the table, whose indexes 46 to 51 therefore lag the label position by six.
        for (int i = 0; i < 46; ++i) l << QString::fromUtf8(campos[i].rotulo);
        for (const char* a : rotulosAgencia) l << QString::fromUtf8(a);
        for (size_t i = 46; i < std::size(campos); ++i) l << QString::fromUtf8(campos[i].rotulo);
        return l;
    }();
    return r;
}

// Joins the values in the same sequence as the labels. An empty setting still takes its place
// between two bars, otherwise all later fields would shift.
QString MontaChaveHomologacao(const FontesHomologacao& f) {
    QStringList valores;
    for (int i = 0; i < 46; ++i) valores << textoCampo(campos[i], f);
    // One list entry here, but six fields once split: 46 + 1 + 6 entries are joined, and with five
    // bars inside this one the split gives 58.
    valores << f.V_DadosAgenciaBoleto;
    for (size_t i = 46; i < std::size(campos); ++i) valores << textoCampo(campos[i], f);
    return valores.join(QLatin1Char('|'));
}

// Writes as well as reads: the id is filled in first because callers take an id of 0 to mean that
// the pair has no row.
THomologacaoBoleto CarregaHomologacaoBoleto(hostdb::Session& s, double conta, double especie) {
    THomologacaoBoleto h;
    const hostdb::Params chave{{QStringLiteral("ESPECIE"), especie}, {QStringLiteral("CONTA"), conta}};
    // A row registered without its id gets one.
    s.execute(QStringLiteral("UPDATE KARVO_FIN.HOMOLOGACAO_BOLETO SET ID_HOMOLOGACAO_BOLETO = KARVO_FIN.SQ_HOMOLOGACAO_BOLETO.NEXTVAL "
                             "WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                             "AND ID_HOMOLOGACAO_BOLETO IS NULL"),
              chave);
    auto q = s.prepare(QStringLiteral(
        "SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO, "
        "VERSAO_CHAVE_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE FROM KARVO_FIN.HOMOLOGACAO_BOLETO "
        "WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    for (const auto& [n, v] : chave) q->bind(n, v);
    q->execute();
    if (!q->next()) return h;
    // Null columns become empty strings, which VerificaHomologacaoBoleto relies on when it tests
    // the version and the flag.
    auto texto = [&](int i) { return data::isNullValue(q->value(i)) ? QString() : data::variantToString(q->value(i)); };
    h.Id_homologacao_boleto = q->value(0).toDouble();
    h.Homologado = texto(1);
    h.Chave_boleto = texto(2);
    h.Data_chave_boleto = texto(3);
    h.Usuario_chave_boleto = texto(4);
    h.Versao_chave_boleto = texto(5);
    h.Id_especie_cobranca = q->value(6).toDouble();
    h.sequencial_conta_corrente = q->value(7).toDouble();
    return h;
}

// Takes the current key unscrambled, because the stored one is unscrambled here; a scrambled
// argument would not split into fields.
void ComparaChaveHomologacao(hostdb::Session& s, const THomologacaoBoleto& h, const QString& chaveAtual,
                             const AvisoHomologacao& aviso) {
    const QString armazenada =
        h.Chave_boleto.isEmpty() ? QString() : CriptografaTexto(QStringLiteral("D"), h.Chave_boleto);
    // Only version 1 has a known field layout; keys of another version are left without comparison
    // or message.
    if (h.Versao_chave_boleto != QLatin1String("1")) return;
    const QStringList antigos = campos_(armazenada), novos = campos_(chaveAtual);
    // With different counts the positions no longer name the same settings, so no field is
    // compared. The figures recorded are the bars, one fewer than the fields: an empty stored key
    // splits into one field, giving 0 against 57 for a current key of 58.
    if (antigos.size() != novos.size()) {
        insereDivergencia(s, h, QString::fromUtf8("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
                          QString::number(antigos.size() - 1), QString::number(novos.size() - 1));
        if (aviso)
            aviso(QString::fromUtf8("Houve Alteração na quantidade de registro que compõem a chave de homologação!"),
                  QString::fromUtf8(".:: Erro ::."));
        return;
    }
    const QStringList& rotulos = RotulosChaveHomologacao();
    // Both keys have the same length here, but it may exceed the number of labels; the limit keeps
    // rotulos[i] in range.
    const int n = std::min<int>(int(antigos.size()), int(rotulos.size()));
    for (int i = 0; i < n; ++i)
        if (antigos[i] != novos[i]) insereDivergencia(s, h, rotulos[i], antigos[i], novos[i]);
}

// Needs the slip row to be the one about to be generated, since the account, species and title are
// all taken from it. The database work stays in whatever transaction the caller runs.
void VerificaHomologacaoBoleto(hostdb::Session& s, bool temLinha, const FontesHomologacao& f,
                               const AvisoHomologacao& aviso) {
    if (!temLinha) return;
    // Done before the early return for an unregistered pair, so results of the previous slip never
    // pass for this one's.
    s.execute(QStringLiteral("DELETE FROM KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
    // A correspondent account takes precedence: the homologation is looked up for it, and for the
    // default account only when there is none.
    const double conta = f.linha.nulo(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
                             ? f.linha.numero(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                             : f.linha.numero(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    THomologacaoBoleto h = CarregaHomologacaoBoleto(s, conta, f.linha.numero(QStringLiteral("ID_ESPECIE_COBRANCA")));
    if (h.Id_homologacao_boleto == 0) return;
    h.Sequencial_titulo_receber = f.linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    // A missing or zero version counts as 1, so a fresh row gets its first key. With any other
    // version chave stays empty and the comparison ends at its version test.
    if (h.Versao_chave_boleto.isEmpty() || h.Versao_chave_boleto == QLatin1String("0"))
        h.Versao_chave_boleto = QStringLiteral("1");
    QString chave, embaralhada;
    if (h.Versao_chave_boleto == QLatin1String("1")) chave = MontaChaveHomologacao(f);
    if (!chave.isEmpty()) embaralhada = CriptografaTexto(QStringLiteral("E"), chave);
    const QString homologado = h.Homologado.toString();
    // Anything but "0" or empty counts as homologated. From then on the stored key is only read,
    // so the approved set-up remains the reference.
    if (homologado != QLatin1String("0") && !homologado.isEmpty()) {
        ComparaChaveHomologacao(s, h, chave, aviso);
    } else {
        gravaChaveHomologacao(s, h, embaralhada);
        // Shown for each slip generated while the pair is in homologation; an empty callback
        // simply leaves the box out.
        if (aviso) aviso(QString::fromUtf8("ATENÇÃO! Conta Corrente em Homologação!"), QString::fromUtf8(".:: Advertência ::."));
    }
}

bool ExisteDivergenciaHomologacao(hostdb::Session& s) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO")).toInt() > 0;
}

}  // namespace receivables::slips
