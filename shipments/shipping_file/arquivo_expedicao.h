#pragma once
// The shipping file of each invoiced note of a shipment, for clients that
// ask for one: the client's switch and layout are checked, the layout's
// fields read and the file's writer called; a written file is queued as an
// e-mail of process 7 with the file attached (both rows in one transaction).
// No widgets: the console gives its log.

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>

class TQuery;

namespace edoc::expedicao {

struct ConsoleExpedicao {
    std::function<void(const QString& linha, const QColor& cor)> log;
    int FcontrolaExibicaoMSGExpedicao = 0;
    bool vExisteAutoTexto = false;
};

// The fields of a layout (parameter id_layout), in order: CAMPO, DESCRICAO, FORMATO.
extern const char* const kLayoutArquivoCampos;
// 'A' inactive, 'B' not a shipping layout, else empty (parameter id_layout_parameto).
extern const char* const kVerificaLayoutExp;

// A text value through a layout mask: an empty mask or a single character
// keeps the trimmed text; a longer mask sets the width, the text cut to it or
// filled with blanks on the right. Null is an empty text.
void formatarTextoCampo(const QString& mascara, const QVariant& valor, QString& texto);

// Where a writer puts the file of note `documento`: the user's private
// folder, "EXPEDICAO_NF" + the digits of the number + `extensao`
// (".txt", ".json", ".csv"); empty when the folder cannot be had. The writer
// removes the file after queueing it, also on failure.
QString caminhoArquivoExpedicao(const QString& documento, const QString& extensao);

// FORMATO of the layout.
QString tipoLayoutArquivo(double id_layout);

// What the file's writer gets for one note.
struct DadosArquivo {
    TQuery* campos = nullptr;
    QString documento;
    double codigo_empresa = 0;
    QString nome_destinatario;
    double id_layout = 0;
    double id_nota_fiscal = 0;
    double id_entidade = 0;
};
// The writer of the file by its layout, which queues it through
// gerarNotificacaoArquivoExpedicao: enviarArquivoExpedicao unless another is
// set (an empty one sets it back).
using GeradorArquivoExpedicao = std::function<void(ConsoleExpedicao& console, const DadosArquivo& dados)>;
void defineGeradorArquivoExpedicao(GeradorArquivoExpedicao gerador);

// For each note of the selection (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, ID_ENTIDADE_DEST, CODIGO_EMPRESA, NOME_DEST).
void enviarArquivosExpedicao(ConsoleExpedicao& console, TQuery* selecao);

// Queues `arquivo` to `destinatario`; `chave` is the note id as text. The
// file's order number replaces "<NUMERO_PEDIDO>" (any case) in the text.
void gerarNotificacaoArquivoExpedicao(ConsoleExpedicao& console, const QString& arquivo, const QString& destinatario,
                                      double codigo_empresa, const QString& documento, const QString& chave);

}  // namespace edoc::expedicao
