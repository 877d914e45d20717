/*
 * Prints the entry notes selected in the list and writes the freight file for them. The
 * constructor creates the datasets once; B_PrintClick then takes the selected notes in turn,
 * reopens the datasets on the note at hand and, depending on the NF-e settings, generates its
 * NF-e, runs the configured routine, or both. B_Pesquisa_PrincipalClick leaves those datasets
 * alone: it stores the selected notes in key list 0, and SQL_Exportacao reads them from there.
 * Both handlers move the cursor of MainTable by bookmark, so afterwards the list stands on the
 * last note visited.
 */
#include "entry_notes/print/impressao_notas.h"

#include "entry_notes/print/consulta_impressao.h"

#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/print/nota_fiscal_eletronica.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/print_routines.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <stdexcept>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// The supplier is an inner join and its entity an outer one. A supplier without an entity still
// gives the row, with null address columns, while a note without a matching supplier gives no row
// at all.
const char* const kImpressaoNota = R"(SELECT /*3336*/ N.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.CGC CGC_FORNECEDOR,
       E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.UF UF_FORNECEDOR, E.RG_INSCRICAO, E.CEP
  FROM KARVO_MAT.NOTA_ENTRADA N
  JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

const char* const kTributacao = R"(SELECT /*3336*/ T.* FROM KARVO_MAT.V_TRIBUTACAO_ENTRADA T
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO IN (1, 2)
 ORDER BY T.CODIGO_TIPO_IMPOSTO, T.SEQUENCIAL_TRIBUTACAO_ENTRADA)";

// NFP condenses the producer notes of the settlement's purchase order: a single note gives its
// number, several give the lowest and the highest, so 10, 12 and 15 become "10 a 15". The IN
// subquery keeps a settlement to one row even when it is linked to the note more than once.
const char* const kAcerto = R"(SELECT /*3336*/ A.*,
       (SELECT TO_CHAR(MIN(P.NUMERO_NOTA)) || DECODE(COUNT(*), 1, NULL, ' a ' || TO_CHAR(MAX(P.NUMERO_NOTA)))
          FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR P WHERE P.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO) NFP
  FROM KARVO_PEC.ACERTO A
 WHERE A.SITUACAO_ACERTO = 'C'
   AND A.ID_ACERTO IN (SELECT L.ID_ACERTO FROM KARVO_PEC.ACERTO_NOTA_FISCAL L
                        WHERE L.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
 ORDER BY A.ID_ACERTO)";

// Without a GROUP BY the sums return exactly one row, and NVL turns them into 0 for a note without
// taxes. Unlike kIpi, only rows with CODIGO_TIPO_TRIBUTACAO 1 count here.
const char* const kIcm = R"(SELECT /*3336*/ NVL(SUM(BASE_CALCULO), 0) BASE_CALCULO, NVL(SUM(IMPOSTO_CREDITADO), 0) IMPOSTO_CREDITADO
  FROM KARVO_MAT.TRIBUTACAO_ENTRADA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1)";

const char* const kIpi = R"(SELECT /*3336*/ NVL(SUM(BASE_CALCULO), 0) BASE_CALCULO, NVL(SUM(IMPOSTO_CREDITADO), 0) IMPOSTO_CREDITADO
  FROM KARVO_MAT.TRIBUTACAO_ENTRADA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND CODIGO_TIPO_IMPOSTO = 2)";

// Keyed on the company and not on the note, which is why reabre opens it apart from the others.
const char* const kUFEmpresa = "SELECT /*3336*/ UF FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The inner join on the species drops titles whose species code is not TIT; the other joins are
// outer, so a title without bank, index or supplier still prints. Titles due on the same day
// follow their sequential.
const char* const kTituloPagar = R"(SELECT /*3336*/ T.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       I.DESCRICAO DESCRICAO_INDICE, B.NOME NOME_BANCO
  FROM KARVO_FIN.TITULO_PAGAR T
  JOIN KARVO_FIN.ESPECIE_TITULO S ON S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND S.CODIGO_ESPECIE = 'TIT'
  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR)";

// CODIGO_FRETE is 1 for TIPO_FRETE C and 2 for F. With another or no type the carrier's name
// decides: " Proprio " is trimmed and uppercased and gives 1, while a different name or no carrier
// gives 2. A note without a plate shows DVS.
const char* const kTranspAvulsa = R"(SELECT /*3336*/ T.RAZAO_SOCIAL NOME_TRANSPORTADORA, T.CNPJ DOCUMENTO_TRANSPORTADORA,
       E.ENDERECO ENDERECO_TRANSPORTADORA, E.CIDADE CIDADE_TRANSPORTADORA, E.UF UF_TRANSPORTADORA,
       E.RG_INSCRICAO INSCRICAO_TRANSPORTADORA, N.ESPECIE_VOLUMES, NVL(N.PLACA_VEICULO, 'DVS') PLACA, N.UF_PLACA,
       N.PESO_BRUTO, N.PESO_LIQUIDO,
       (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KARVO_MAT.ITEM_NOTA I
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) QUANTIDADE,
       DECODE(N.TIPO_FRETE, 'C', 1, 'F', 2, DECODE(UPPER(TRIM(T.RAZAO_SOCIAL)), 'PROPRIO', 1, 2)) CODIGO_FRETE
  FROM KARVO_MAT.NOTA_ENTRADA N
  LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

// Turns the tax rows into columns of a single row: each DECODE lets one tax type through and
// counts the others as 0. ALIQUOTA_FUNRURAL stays null, rather than 0, when the note has no row of
// type 7.
const char* const kImpostoRenda = R"(SELECT /*3336*/
       NVL(SUM(DECODE(CODIGO_TIPO_IMPOSTO, 5, IMPOSTO_CREDITADO, 0)), 0) IRRF,
       NVL(SUM(DECODE(CODIGO_TIPO_IMPOSTO, 11, IMPOSTO_CREDITADO, 0)), 0) CSLL,
       NVL(SUM(DECODE(CODIGO_TIPO_IMPOSTO, 7, IMPOSTO_CREDITADO, 0)), 0) FUNRURAL,
       MAX(DECODE(CODIGO_TIPO_IMPOSTO, 7, TO_CHAR(ALIQUOTA) || '%', NULL)) ALIQUOTA_FUNRURAL,
       NVL(SUM(DECODE(CODIGO_TIPO_IMPOSTO, 6, IMPOSTO_CREDITADO, 0)), 0) INSS
  FROM KARVO_MAT.TRIBUTACAO_ENTRADA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

// One row per note of key list 0; the sums over all of them.
const char* const kExportacao = R"(SELECT /*3336*/ N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.DATA_EMISSAO,
       F.RAZAO_SOCIAL NOME, TRIM(E.ENDERECO || ' ' || E.NUMERO) ENDERECO, E.CIDADE,
       DECODE(E.UF, 'EX', NULL, E.RG_INSCRICAO) INSCRICAO, DECODE(E.UF, 'EX', NULL, F.CGC) DOCUMENTO,
       DECODE(E.UF, 'EX', NULL, E.UF) UF, N.ESPECIE_VOLUMES, DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,
       TE.UF UF_TRANSPORTADORA, TE.CIDADE CIDADE_TRANSPORTADORA, N.PLACA_VEICULO PLACA,
       (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KARVO_MAT.ITEM_NOTA I
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) QUANTIDADE,
       (SELECT NVL(SUM(NVL(S.PESO_LIQUIDO, 0)), 0) FROM KARVO_MAT.NOTA_ENTRADA S
         WHERE S.SEQUENCIAL_NOTA_ENTRADA IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 0)) PESO_TOTAL,
       (SELECT NVL(SUM(S.VALOR_TOTAL), 0) FROM KARVO_MAT.NOTA_ENTRADA S
         WHERE S.SEQUENCIAL_NOTA_ENTRADA IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 0)) VALOR_TOTAL
  FROM KARVO_MAT.NOTA_ENTRADA N
  JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN KARVO_VEN.ENTIDADE TE ON TE.ID_ENTIDADE = T.ID_ENTIDADE
 WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 0)
 ORDER BY N.NOTA_ENTRADA)";

const QString kSelecione = QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !");

// A number as the freight system reads it: "." for decimals, no grouping.
QString numero(const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); }

// The notes selected in the grid, in the order of its list.
QList<TBookmark> selecionadas(TF_NotaEntrada& l) {
    QList<TBookmark> out;
    // The bookmarks are copied out, so the handlers walk a list of their own while they move the
    // table's cursor.
    for (int i = 0; i < l.DBGrid1->SelectedRows.Count(); ++i) out << l.DBGrid1->SelectedRows[i];
    return out;
}

}  // namespace

// A setting made up of blanks counts as unset because it is trimmed first. A database at
// /dados/base.db then gives /dados/PUBLICO/IMPORTS/FATSAIDA. The folder is only named here;
// creating it is left to the caller.
QString PastaExportacaoFrete(hostdb::Session& s) {
    const QSettings settings(hostdb::settingsPath(s.path()), QSettings::IniFormat);
    const QString pasta = settings.value(QStringLiteral("frete/PASTA_FATSAIDA")).toString().trimmed();
    if (!pasta.isEmpty()) return pasta;
    return QDir(QFileInfo(s.path()).absolutePath()).filePath(QStringLiteral("PUBLICO/IMPORTS/FATSAIDA"));
}

// Being a child of the list form, the object is deleted by Qt at the latest with that form's
// QObject part, when the TF_NotaEntrada part is already gone. A destructor added here must
// therefore not use lista_.
TImpressaoNotaEntrada::TImpressaoNotaEntrada(TF_NotaEntrada& lista) : QObject(&lista), lista_(lista) {
    setObjectName("ImpressaoNota");
    Q_Impressao_Nota = ConsultaImpressao(this, "Q_Impressao_Nota", kImpressaoNota);
    Q_Tributacao = ConsultaImpressao(this, "Q_Tributacao", kTributacao);
    Q_Acerto = ConsultaImpressao(this, "Q_Acerto", kAcerto);
    Q_Icm = ConsultaImpressao(this, "Q_Icm", kIcm);
    Q_Ipi = ConsultaImpressao(this, "Q_Ipi", kIpi);
    Q_UFEmpresa = ConsultaImpressao(this, "Q_UFEmpresa", kUFEmpresa);
    Q_Titulo_Pagar = ConsultaImpressao(this, "Q_Titulo_Pagar", kTituloPagar);
    Q_TranspAvulsa = ConsultaImpressao(this, "Q_TranspAvulsa", kTranspAvulsa);
    Q_ImpostoRenda = ConsultaImpressao(this, "Q_ImpostoRenda", kImpostoRenda);
    SQL_Exportacao = QString::fromUtf8(kExportacao);
}

// Points the datasets at one note. The eight in the loop share the parameter name
// SEQUENCIAL_NOTA_ENTRADA, so a query added to it must declare that name too. Each is closed
// before its parameter changes, so that Open runs it again with the new key.
void TImpressaoNotaEntrada::reabre(const QVariant& nota) {
    for (TQuery* q : {Q_Impressao_Nota, Q_Tributacao, Q_Acerto, Q_Icm, Q_Ipi, Q_Titulo_Pagar, Q_TranspAvulsa,
                      Q_ImpostoRenda}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(nota);
        q->Open();
    }
    // Uses the company chosen in the list, not one read from the note.
    Q_UFEmpresa->Close();
    Q_UFEmpresa->ParamByName("CODIGO_EMPRESA")->setValue(lista_.Empresa());
    Q_UFEmpresa->Open();
}

// Decides between the company parameter and the producer's own flag. A parameter of 1 wins without
// a query; otherwise the producer's flag counts, and the parameter returns only when no producer
// is found. Parameter 0 with flag 1 gives 1, parameter 2 with flag 0 gives 0, and parameter 2
// without a producer gives 2. The supplier comes from Q_Impressao_Nota, so the answer belongs to
// the note reabre was last called with.
int TImpressaoNotaEntrada::VerificaDestacaFunrural() {
    TQuery* p = lista_.Q_Parametros;
    const int parametro = p->Active() && !p->IsEmpty() ? p->FieldByName("DESTACA_FUNRURAL_NOTA")->AsInteger() : 0;
    if (parametro == 1) return 1;
    const QVariant fornecedor = Q_Impressao_Nota->Active() && !Q_Impressao_Nota->IsEmpty()
                                    ? Q_Impressao_Nota->FieldByName("CODIGO_FORNECEDOR")->Value()
                                    : QVariant();
    // MAX over no rows is null, which the outer NVL turns into -1; the inner NVL makes an empty
    // flag 0. That keeps "no such producer" apart from "producer with the flag off". A null
    // supplier matches no row and also ends in -1.
    const QVariant destaca = sessao().scalar(
        "SELECT NVL(MAX(NVL(P.DESTACA_FUNRURAL, 0)), -1) FROM KARVO_PEC.PECUARISTA P, KARVO_VEN.ENTIDADE E "
        "WHERE P.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :F",
        {{"F", fornecedor}});
    return destaca.toInt() < 0 ? parametro : destaca.toInt();
}

// Checks the company's parameters and the selection before it touches a note, then handles the
// notes one by one. A check that fails inside the loop comes too late for the notes already done.
void TImpressaoNotaEntrada::B_PrintClick() {
    TF_NotaEntrada& l = lista_;
    l.TF_EntryGrid5::B_PrintClick(l.B_Print);
    hostdb::Session& s = sessao();
    // Reopened for the company now chosen in the list; VerificaDestacaFunrural reads this same
    // dataset later.
    l.Q_Parametros->Close();
    l.Q_Parametros->ParamByName("CODIGO_EMPRESA")->setValue(l.Empresa());
    l.Q_Parametros->Open();
    const QVariant grupo =
        l.Q_Parametros->IsEmpty() ? QVariant() : l.Q_Parametros->FieldByName("SEQUENCIAL_GRUPO_ICMS")->Value();
    // No parameter row, a null group and group 0 all count as not configured.
    if (grupo.isNull() || grupo.toInt() == 0) {
        Application.MessageBox(QString::fromUtf8("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba "
                                                 "Faturamento) para a Empresa") +
                                   l.Empresa().toString() + ".\rPara continuar faça a parametrização necessária.",
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        return;
    }
    const bool vazia = !l.MainTable->Active() || l.MainTable->IsEmpty();
    // Asked once, for the company of the row the cursor is on before the loop moves it, and the
    // answer holds for all selected notes. With an empty table the && skips both the query and the
    // field access.
    const bool brasileira =
        !vazia && s.scalar("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA E JOIN KARVO_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS "
                           "WHERE E.CODIGO_EMPRESA = :E AND TRIM(P.CODIGO_PAIS) = '55'",
                           {{"E", l.MainTable->FieldByName("CODIGO_EMPRESA")->Value()}})
                          .toInt() > 0;
    const QList<TBookmark> notas = vazia ? QList<TBookmark>() : selecionadas(l);
    if (notas.isEmpty()) {
        MessageDlg(kSelecione, mtInformation, mbOK);
        return;
    }
    const QString rotina = RetornaConfiguracao("IMPRIME_NOTA_SERVICO_GADO").toString().trimmed();
    for (const TBookmark& b : notas) {
        // Everything below reads the current row of MainTable, so the cursor has to be on the note
        // first.
        l.MainTable->GotoBookmark(b);
        const QVariant nota = l.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        l.numero_nota = l.MainTable->FieldByName("NOTA_ENTRADA")->AsFloat();
        // Notes of a Brazilian company need at least one tax row of type 1 or 2. The return ends
        // the whole run: with three notes selected and the second lacking its taxes, the first has
        // been handled and the third is not reached.
        if (brasileira && s.scalar("SELECT COUNT(*) FROM KARVO_MAT.V_TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA "
                                   "= :N AND CODIGO_TIPO_IMPOSTO IN (1, 2)",
                                   {{"N", nota}})
                                  .toInt() == 0) {
            MessageDlg(QString::fromUtf8("Não foi incluído a Tributação de ICMS/IPI para a nota ") +
                           QString::number(qint64(l.numero_nota)) + ". Verifique!",
                       mtInformation, mbOK);
            return;
        }
        // Has to come before the routine call below, or the datasets would still hold the previous
        // note.
        reabre(nota);
        const bool juridica = l.MainTable->FieldByName("ACERTO_PESSOA_JURIDICA")->AsInteger() == 1;
        const bool eletronica = l.utiliza_nfe == 1 && (l.tipo_ambiente == 1 || l.tipo_ambiente == 2);
        // With utiliza_nfe 1, tipo_ambiente 1 generates the NF-e only, while 2 generates it and
        // also runs the print routine further down. A note with ACERTO_PESSOA_JURIDICA 1 skips the
        // NF-e and is printed whatever the settings.
        if (!juridica && eletronica) {
            auto* f = TForm::Create<TF_NFe>(&l);
            // Frees the window on a normal return and also when gerarNFe throws, since its
            // exceptions pass through here.
            struct Libera {
                TF_NFe* f;
                ~Libera() { f->Free(); }
            } libera{f};
            f->Show();
            nfe::TNronf nronf{int(nota.toLongLong())};
            // One note per call, hence count 1. The last argument, funcaoEmissor 1, is what lets
            // gerarNFe go on to the conference print and the offer to transmit.
            f->gerarNFe(nronf, 1, "FE", -1, 1);
        }
        if (!(l.utiliza_nfe == 0 || (l.utiliza_nfe == 1 && l.tipo_ambiente == 2) || juridica)) continue;
        // Only a failure to load the library is reported here, after which the loop goes on with
        // the next note; other exceptions end the run.
        try {
            ExecutaRotinaImpressao(rotina, &F_NotaEntrada);
        } catch (const ErroCarregandoDll&) {
            MessageDlg(QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!"), mtError, mbOK);
        }
    }
}

void TImpressaoNotaEntrada::B_Pesquisa_PrincipalClick() {
    TF_NotaEntrada& l = lista_;
    const QList<TBookmark> notas = l.MainTable->Active() && !l.MainTable->IsEmpty() ? selecionadas(l) : QList<TBookmark>();
    if (notas.isEmpty()) {
        MessageDlg(kSelecione, mtInformation, mbOK);
        return;
    }
    // Emptied before it is filled, as SQL_Exportacao takes whatever is in list 0: keys of an
    // earlier run would add their notes to the rows and to both totals.
    LimpaClausulaIn(0);
    for (const TBookmark& b : notas) {
        l.MainTable->GotoBookmark(b);
        InsereClausulaIn(0, l.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsFloat());
    }
    hostdb::Session& s = sessao();
    const QString pasta = PastaExportacaoFrete(s);
    const QString padrao = QDir(QFileInfo(s.path()).absolutePath()).filePath(QStringLiteral("PUBLICO/IMPORTS/FATSAIDA"));
    // Only the default folder is created on demand. A configured one has to exist, otherwise
    // opening the file fails and throws.
    if (pasta == padrao) QDir().mkpath(pasta);
    const QDir dir(pasta);
    const QString txt = dir.filePath(QStringLiteral("FRETENFE.TXT"));
    const QString old = dir.filePath(QStringLiteral("FRETENFE.OLD"));
    // Keeps one earlier export as FRETENFE.OLD. QFile::rename does not overwrite an existing
    // target, so the old copy has to be removed before the current file can take its name.
    if (QFileInfo::exists(txt)) {
        if (QFileInfo::exists(old) && !QFile::remove(old))
            throw std::runtime_error(QString::fromUtf8("Não foi possível apagar %1.").arg(old).toStdString());
        if (!QFile::rename(txt, old))
            throw std::runtime_error(QString::fromUtf8("Não foi possível mover %1 para %2.").arg(txt, old).toStdString());
    }
    QFile f(txt);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error((txt + QStringLiteral(": ") + f.errorString()).toStdString());

    auto q = s.prepare(SQL_Exportacao);
    q->execute();
    // Only this first row is read, so the file gets a single line: the note with the lowest
    // NOTA_ENTRADA supplies the individual fields, while PESO_TOTAL and VALOR_TOTAL are already
    // summed over the whole list.
    if (!q->next()) {
        f.close();
        MessageDlg(QString::fromUtf8("Não há dados Suficientes para a geração do Arquivo!!!"), mtError, mbOK);
        return;
    }
    // Finds a column by name, ignoring case. A name the query lacks gives an empty QVariant, which
    // ends up as empty text or 0 in the line and raises no error, so renaming a column in
    // kExportacao needs the same change here.
    auto col = [&](const char* nome) {
        for (int i = 0; i < q->columnCount(); ++i)
            if (q->column(i).name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return q->value(i);
        return QVariant();
    };
    auto texto = [&](const char* nome, int largura) { return AlinhaEsquerdaCorta(col(nome).toString(), largura); };
    const QString qt = QStringLiteral("\"");
    const QString fecha = qt + QLatin1Char(',');
    QString linha = AlinhaEsquerdaCorta(QString::number(col("CODIGO_EMPRESA").toLongLong()), 2) + QLatin1Char(',') +
                    AlinhaEsquerdaCorta(QString::number(col("NOTA_ENTRADA").toLongLong()), 6) + QLatin1Char(',');
    // Several notes have no single recipient, so DIVERSOS takes the place of name, address, city
    // and plate, while registration and document stay blank. The replacement texts already contain
    // their opening quote, which is why qt is not added in that branch.
    if (notas.size() == 1) {
        linha += qt + texto("NOME", 40) + fecha + qt + texto("ENDERECO", 40) + fecha + qt + texto("CIDADE", 20) + fecha +
                 qt + texto("INSCRICAO", 20) + fecha + qt + texto("DOCUMENTO", 18) + fecha + qt + texto("PLACA", 8) +
                 fecha;
    } else {
        const QString diversos = qt + QStringLiteral("DIVERSOS");
        linha += AlinhaEsquerdaCorta(diversos, 40) + fecha + AlinhaEsquerdaCorta(diversos, 40) + fecha +
                 AlinhaEsquerdaCorta(diversos, 20) + fecha + AlinhaEsquerdaCorta(qt, 20) + fecha +
                 AlinhaEsquerdaCorta(qt, 18) + fecha + AlinhaEsquerdaCorta(diversos, 8) + fecha;
    }
    // LENHA and 15 blanks make a field of 20 characters. The three amounts at the end go out
    // unquoted through numero, so 1234.5 is written as 1234.5 under any locale.
    linha += qt + texto("UF", 2) + fecha + qt + texto("ESPECIE_VOLUMES", 20) + fecha + qt + QStringLiteral("LENHA") +
             QString(15, QLatin1Char(' ')) + fecha + qt + texto("TIPO_FRETE", 1) + fecha + qt +
             texto("UF_TRANSPORTADORA", 2) + fecha + texto("CIDADE_TRANSPORTADORA", 20) + fecha + qt +
             AlinhaEsquerdaCorta(col("DATA_EMISSAO").toDate().toString(u"dd/MM/yyyy"), 10) + fecha +
             numero(col("QUANTIDADE")) + QLatin1Char(',') + numero(col("PESO_TOTAL")) + QLatin1Char(',') +
             numero(col("VALOR_TOTAL")) + QStringLiteral("\r\n");
    // Latin-1 stores each character in one byte, so an accented letter does not shift the columns
    // as UTF-8 would.
    const QByteArray bytes = linha.toLatin1();
    // The write is buffered, so a full disk may show up only at the flush. Checking both keeps the
    // success message from appearing over an incomplete file.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error((txt + QStringLiteral(": ") + f.errorString()).toStdString());
    f.close();
    MessageDlg(QString::fromUtf8("Arquivo Gerado com Sucesso!!!"), mtInformation, mbOK);
}
