#pragma once
// The shipment and trip follow-ups of the manager console: undoing the
// invoicing of typed shipment notes ("Desfazer Faturamento") and of trip
// CT-e ("Desfazer Manifestação"), the trip's observations, the documents
// print ("Documentos") and the slips of the sent notes.

#include "edoc/consoles/shared/documentos.h"

class TF_eDoc;
class TQuery;

namespace edoc::documentos {

// The manager console's side of the shared documents.
Console consoleDocumentos(TF_eDoc& f);

// Wires the buttons; the trip tab gets its two buttons here.
void ligaDocumentosConsoleManager(TF_eDoc& f);

void verificaSelecaoFaturamento(TF_eDoc& f, TQuery* selecao);
void btnDesfazerClick(TF_eDoc& f);
void verificaSelecaoObservacoesCTe(TQuery* selecao);
void btnObservacoesViagemClick(TF_eDoc& f);
void btnDesfazerFaturamentoCTeClick(TF_eDoc& f);

void btnDocumentosClick(TF_eDoc& f);
void btnComprovanteClick(TF_eDoc& f);
void gerarBoletosNotasFacade(TF_eDoc& f, TQuery* selecao);
void gerarBoletosNotas(TF_eDoc& f, TQuery* selecao, int operacao);
bool boletosHomologados();
bool titulosNotasBaixados();
void imprimirValePallet(TF_eDoc& f);
// The shipping files of the selected notes, logged in the console.
void enviarArquivosExpedicao(TF_eDoc& f, TQuery* selecao);

}  // namespace edoc::documentos
