/*
 * Decides whether bank slips may be printed, from a whole note down to a single title.
 * PodeImprimirBoletosNota picks one title per group and hands it to PodeImprimirBoleto, which asks
 * BoletoHomologado about the account and then looks at the electronic note tied to the title.
 * Refusals can open a message box on the way, so these calls are not silent tests. The queries
 * only read.
 */
#include "framework/routines/bank_slips.h"

#include "framework/routines/temp_query.h"

#include "ui/services.h"

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// The account of a title: its correspondent account, else its own, else the bank's.
const QString kContaTitulo = QStringLiteral(
    "nvl(tr.seq_conta_correspondente, nvl(tr.sequencial_conta_corrente, bc.sequencial_conta_corrente))");

}  // namespace

// The search uses the two ids; conta serves the warning text alone.
bool BoletoHomologado(const QString& conta, bool mostraMensagem, double sequencialConta, double idEspecieCobranca) {
    auto q = routines::consulta({"select versao_patch, nvl(hb.homologado,0) homologado, chave_boleto",
                                 "  from karvo_fin.homologacao_boleto hb",
                                 " where hb.id_especie_cobranca = :id_especie_cobranca",
                                 "   and hb.sequencial_conta_corrente = :sequencial_conta_corrente"});
    q->ParamByName("id_especie_cobranca")->setAsFloat(idEspecieCobranca);
    q->ParamByName("sequencial_conta_corrente")->setAsFloat(sequencialConta);
    q->Open();
    if (!q->Eof()) return true;
    if (mostraMensagem) {
        // The species is cut to an integer and padded to five digits, so 7 is shown as 00007. Both
        // values go in through one arg call, so a percent sign inside conta is not taken for a
        // place marker.
        QString texto =
            QStringLiteral(
                "ATENÇÃO: Não está homologada a impressão de boleto para a conta %1, espécie de cobrança %2 "
                "#VERSAO_SISTEMA e não será possível a emissão do boleto, por favor, contacte o "
                "administrador do sistema!")
                .arg(conta, QStringLiteral("%1").arg(qint64(idEspecieCobranca), 5, 10, QLatin1Char('0')));
        texto.replace(QStringLiteral("#VERSAO_SISTEMA"), QString());
        Application.MessageBox(texto, kAdvertencia, MB_ICONWARNING);
    }
    return false;
}

bool PodeImprimirBoleto(double sequencialTituloReceber) {
    // Left joins keep a title that has no bank or no account; its conta then reads "-", and
    // BoletoHomologado still decides. An unknown title gives no row and is refused without a
    // message.
    auto t = routines::consulta(
        {"select tr.id_especie_cobranca, cc.numero_conta || '-' || cc.digito conta,",
         "       " + kContaTitulo + " sequencial_conta_corrente", "  from karvo_fin.titulo_receber tr",
         "  left join karvo_fin.banco bc on bc.codigo_banco = tr.codigo_banco",
         "  left join karvo_fin.conta_corrente cc on cc.sequencial_conta_corrente = " + kContaTitulo,
         " where tr.sequencial_titulo_receber = :sequencial_titulo_receber"});
    t->ParamByName("sequencial_titulo_receber")->setAsFloat(sequencialTituloReceber);
    t->Open();
    if (t->Eof()) return false;
    if (!BoletoHomologado(t->FieldByName("conta")->AsString(), true,
                          t->FieldByName("sequencial_conta_corrente")->AsFloat(),
                          t->FieldByName("id_especie_cobranca")->AsFloat()))
        return false;

    // Inner joins: a title with no outgoing note, or whose note has no electronic record, yields
    // no row and may be printed.
    auto n = routines::consulta(
        {"select nf.situacao, nf.forma_emissao", "  from karvo_fin.relacionamento_titulo_receber r",
         "  join karvo_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida",
         "  join karvo_nfe.nota_fiscal nf on nf.sequencial_nota_saida = ns.sequencial_nota_saida",
         " where r.sequencial_titulo_receber = :sequencial_titulo_receber"});
    n->ParamByName("sequencial_titulo_receber")->setAsFloat(sequencialTituloReceber);
    n->Open();
    // Printing is held back in one case: forma_emissao is 1 and situacao is not "A". With
    // forma_emissao 2 or null the slip is allowed whatever the situation.
    if (n->Eof() || n->FieldByName("situacao")->AsString() == QLatin1String("A") ||
        n->FieldByName("forma_emissao")->IsNull() || n->FieldByName("forma_emissao")->AsInteger() != 1)
        return true;
    Application.MessageBox(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"),
                           kAdvertencia, MB_ICONWARNING);
    return false;
}

bool PodeImprimirBoletosNota(double sequencialNotaSaida) {
    // Grouping uses the same account expression as PodeImprimirBoleto, so the lowest title of a
    // group speaks for the homologation of the rest. If titles 10 and 11 share species and account
    // and 12 differs, 10 and 12 are checked, in that order.
    auto q = routines::consulta(
        {"/*PRG# 4405*/", "select min(tr.sequencial_titulo_receber) sequencial_titulo_receber",
         "  from karvo_fin.relacionamento_titulo_receber r",
         "  join karvo_fin.titulo_receber tr on tr.sequencial_titulo_receber = r.sequencial_titulo_receber",
         "  left join karvo_fin.banco bc on bc.codigo_banco = tr.codigo_banco",
         " where r.sequencial_nota_saida = :sequencial_nota_saida", " group by tr.id_especie_cobranca, " + kContaTitulo,
         " order by 1"});
    q->ParamByName("sequencial_nota_saida")->setAsFloat(sequencialNotaSaida);
    q->Open();
    // Starts true, so a note without receivable titles is allowed. The loop does not stop at the
    // first refusal.
    bool todos = true;
    for (; !q->Eof(); q->Next())
        if (!PodeImprimirBoleto(q->Fields(0)->AsFloat())) todos = false;
    return todos;
}
