// "Envia": the settlement statement queued for e-mail to the rancher, with
// the slaughter waybills on request. The files are made first (the waybills
// in a private folder that goes away with them); the outbox row and every
// attachment are then written in one short transaction.

#include "purchase/orders/settlement_reports/notificacao_acerto.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

#include "purchase/orders/waybills/compositor_romaneio.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/print/relatorios_romaneio.h"
#include "purchase/orders/waybills/print/relatorios_romaneio_sql.h"
#include "purchase/orders/waybills/print/romaneio_arquivos.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>
#include <report/devices.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

void erro(const QString& texto) { Application.MessageBox(texto, u8("Erro"), MB_ICONERROR | MB_OK); }

// The lookup goes through the session of whichever query is passed in, so that query need not be
// open and keeps its own SQL and rows. EnviarEmail passes Q_ParametrosEmail and
// GerarArquivosRomaneio passes QLotes.
QVariant empresaDaOrdem(TQuery& q, double ordem) {
    return q.session().scalar(
        "SELECT CODIGO_EMPRESA FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID", {{"ID", ordem}});
}

// The order's lots listed under key 1.
void abreLotes(TQuery* q, double ordem) {
    // The query is closed before its text is replaced, then reopened for the given order. It
    // serves both the making of the waybill files and their attachment, so both walk the same
    // list.
    q->Close();
    q->SQL().setText(QString::fromUtf8(purchase::kLotesEmailAcerto));
    purchase::waybills::reabre(q, {{"ID_ORDEM_COMPRA_GADO", ordem}});
}

}  // namespace

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick(QObject*) {
    // The amount and the offal flag are read from the controls again here, because EnviarEmail
    // works from the v fields and never looks at the controls for these two.
    vVALOR_ADIANTAMENTO = data::variantToFloat(edtValorAdiantamento->Value());
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->Checked() ? 1 : 0;
    EnviarEmail();
}

void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {
    // Any answer other than Yes leaves before a query is opened or a file written.
    if (Application.MessageBox(u8("Deseja enviar o acerto para o email do Pecuarista?"), u8("Atenção"),
                               MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    Q_ParametrosEmail->Close();
    Q_ParametrosEmail->SQL().setText(QString::fromUtf8(purchase::kParametrosEmailAcerto));
    Q_ParametrosEmail->Open();

    // This has to come before the choice of report below, since relatorioEscolhido and
    // dadosEscolhidos read LAYOUT_ACERTO from the query this call opens.
    CarregarDadosAcerto(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO, vFILTRA_LOTE_ABATE,
                        vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    report::Document* relatorio = relatorioEscolhido();
    TQuery* dados = dadosEscolhidos();
    purchase::DadosEmailAcerto d;
    // With no statement chosen, or one without rows, d keeps its defaults. Its blank recipient
    // then ends the method further down.
    if (relatorio && dados && dados->Active() && !dados->IsEmpty()) {
        dados->First();
        d = purchase::dadosEmailAcerto(*dados);
    }

    purchase::NotificacaoAcerto n;
    n.idProcesso = Q_ParametrosEmail->FieldByName("ID_PROCESSO_NOTIFICACAO")->Value();
    n.assunto = purchase::substituiMarcadores(Q_ParametrosEmail->FieldByName("ASSUNTO")->AsString(), d, false);
    n.mensagem = purchase::substituiMarcadores(Q_ParametrosEmail->FieldByName("MENSAGEM")->AsString(), d, true);
    n.remetente = Q_ParametrosEmail->FieldByName("EMAIL_REMETENTE")->AsString().trimmed();
    // The configured sender wins. The buyer's address carried by the statement's data is the
    // fallback, and only when both are blank does the mailing stop.
    if (n.remetente.isEmpty()) n.remetente = d.emailComprador.trimmed();
    if (n.remetente.isEmpty()) {
        erro(u8("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
                "E-Mail Setor Compras)"));
        return;
    }
    n.destinatario = d.emailPecuarista;
    // The trimmed text is used only for the test; the recipient itself is stored as the data gave
    // it, which may be several addresses joined by semicolons.
    if (n.destinatario.trimmed().isEmpty()) {
        erro(u8("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\n"
                "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\n"
                "cadastrados."));
        return;
    }
    // The test comes after the markers are replaced, so a configured subject that ends up blank
    // also gets the default one.
    if (n.assunto.trimmed().isEmpty()) n.assunto = purchase::assuntoPadraoAcerto(vORDEM_COMPRA);
    n.codigoEmpresa = empresaDaOrdem(*Q_ParametrosEmail, vORDEM_COMPRA);

    // Qt replaces the X's to make a unique folder and removes it with its contents when this
    // object goes out of scope, on the error paths too. The waybills must therefore be in n.anexos
    // as bytes before the method ends.
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/karvo-acerto-XXXXXX"));
    try {
        // The statement stays in the current folder, overwritten by the next
        // e-mail of the order.
        const QString nomeAcerto = QStringLiteral("ACERTO_OC") + data::floatToStr(vORDEM_COMPRA) + ".PDF";
        const QString arquivoAcerto = QDir::current().absoluteFilePath(nomeAcerto);
        // The pointer cannot be null here: the recipient comes only from d, which is filled only
        // when a statement was chosen, and a blank recipient has already returned.
        report::writePdf(relatorio->layOut(), arquivoAcerto);
        n.anexos.push_back({nomeAcerto, purchase::conteudoArquivo(arquivoAcerto)});
        if (chkRomaneioDoAbate->Checked()) {
            if (!pasta.isValid())
                throw std::runtime_error(u8("Não foi possível criar a pasta temporária dos romaneios: ").toStdString() +
                                         pasta.errorString().toStdString());
            // GerarArquivosRomaneio takes its target folder from this field. It is cleared on both
            // ways out below, otherwise a later run would aim at a folder that no longer exists.
            pastaArquivos = pasta.path();
            // Both names are emptied first because, after the call, whichever one is filled tells
            // which kind of waybill was made.
            nomeArquivoRomaneio.clear();
            nomeArquivoRomaneioLotes.clear();
            GerarArquivosRomaneio();
            const QDir dir(pastaArquivos);
            // Layout H leaves one file for the whole order. The other layouts leave one per lot
            // and keep only the last lot's name, so the lots are walked again and each name is
            // rebuilt with the same function that named the file.
            if (!nomeArquivoRomaneio.isEmpty()) {
                n.anexos.push_back({nomeArquivoRomaneio, purchase::conteudoArquivo(dir.filePath(nomeArquivoRomaneio))});
            } else if (!nomeArquivoRomaneioLotes.isEmpty()) {
                abreLotes(QLotes, vORDEM_COMPRA);
                for (QLotes->First(); !QLotes->Eof(); QLotes->Next()) {
                    const QString nome = purchase::nomeArquivoRomaneio(vORDEM_COMPRA, QLotes->Fields(0)->Value());
                    n.anexos.push_back({nome, purchase::conteudoArquivo(dir.filePath(nome))});
                }
            }
        }
        // Queuing is the last step, so a failure while making or reading a file leaves nothing in
        // the outbox.
        purchase::gravaNotificacaoAcerto(Q_ParametrosEmail->session(), n);
    } catch (const EAbort&) {
        // This handler stands before the general one so that an abort travels on to the caller
        // without the error box.
        pastaArquivos.clear();
        throw;
    } catch (const std::exception& e) {
        // Other failures end here: the user sees the message and the method returns normally after
        // clearing the folder.
        erro(u8("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()));
    }
    pastaArquivos.clear();
}

// Writes the waybills and reports back through the two name fields. An order without listed lots
// leaves both as they were, which after the clearing in EnviarEmail means that no waybill is
// attached.
void TF_OrdemCompraDetalheRelAdiantamento::GerarArquivosRomaneio() {
    const QString layout = purchase::waybills::layoutRomaneio();
    const QDir pasta(pastaArquivos.isEmpty() ? QDir::currentPath() : pastaArquivos);
    const QString ordem = data::floatToStr(vORDEM_COMPRA);
    if (layout == QLatin1String("LAYOUT_H")) {
        abreRomaneioH();
        nomeArquivoRomaneio = QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC") + ordem + ".PDF";
        report::writePdf(romaneioH->rbRelatorioRomaneioAbate.layOut(), pasta.filePath(nomeArquivoRomaneio));
        return;
    }
    abreLotes(QLotes, vORDEM_COMPRA);
    // Read once before the loop because it is the same for all lots; only the default layout at
    // the end of the chain takes it.
    const QVariant empresa = empresaDaOrdem(*QLotes, vORDEM_COMPRA);
    for (QLotes->First(); !QLotes->Eof(); QLotes->Next()) {
        const QVariant lote = QLotes->Fields(0)->Value();
        // Overwritten on each pass, so after the loop it holds the last lot's file name and mainly
        // signals that per-lot files exist.
        nomeArquivoRomaneioLotes = purchase::nomeArquivoRomaneio(vORDEM_COMPRA, lote);
        const QString arquivo = pasta.filePath(nomeArquivoRomaneioLotes);
        if (layout == QLatin1String("LAYOUT_I"))
            purchase::ImprimeRomaneioLayoutI(*RDprint1, false, arquivo, lote);
        else if (layout == QLatin1String("LAYOUT_J"))
            purchase::ImprimeRomaneioLayoutJ(*RDprint1, false, arquivo, lote);
        else if (layout == QLatin1String("LAYOUT_G"))
            purchase::ImprimeRomaneioLayoutGArquivo(*RDprint1, false, arquivo, lote);
        else
            purchase::ImprimeRomaneioPadraoArquivo(*RDprint1, false, arquivo, empresa, lote);
    }
}

void TF_OrdemCompraDetalheRelAdiantamento::abreRomaneioH() {
    namespace s = purchase::sql::relatorios;
    report::Document& r = romaneioH->rbRelatorioRomaneioAbate;
    r.title = QStringLiteral("Romaneo de Faena");
    // The label on the page is set along with the title so that both show the same text.
    r.element(QStringLiteral("ppLabelTitulo")).text = r.title;
    // The summaries cover every lot of the waybill.
    const std::pair<TQuery*, const char*> consultas[] = {{romaneioH->Q_RomaneioAbate, s::kRomaneioAbate},
                                                         {romaneioH->Q_ResumoRomaneioAbate, s::kResumoRomaneioAbate},
                                                         {romaneioH->Q_ResumoRomaneioAbate2, s::kResumoRomaneioAbate2}};
    // MAX without grouping returns one row even when the company has no parameters, and NVL turns
    // that into 0, so the parameter bound below is not null.
    const QVariant banda = Q_ParametrosEmail->session().scalar(
        "SELECT NVL(MAX(P.UTILIZA_DESCLASSIFICACAO_BANDA), 0) FROM KARVO_PEC.PARAMETROS P, "
        "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
        {{"O", vORDEM_COMPRA}});
    // The three queries share the order, lot filter and flag values, which keeps the summaries in
    // step with the waybill's rows.
    for (const auto& [q, sql] : consultas) {
        q->Close();
        q->SQL().setText(purchase::romaneioDaOrdem(sql));
        purchase::waybills::reabre(q, {{"ID_ORDEM_COMPRA_GADO", vORDEM_COMPRA},
                                       {"FILTRA_LOTE_ABATE", vFILTRA_LOTE_ABATE},
                                       {"BANDA", banda}});
    }
}
