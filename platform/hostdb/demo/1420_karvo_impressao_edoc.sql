-- Company 1 gathers its DANFEs into one PDF and prints a cancelled note's
-- conference DANFE; the purchase of cattle prints on a layout form where the
-- configured country asks for it.
UPDATE KARVO_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1, NFE_TARJA_CANCELADA = 1 WHERE CODIGO_EMPRESA = 1;

INSERT INTO KARVO_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT)
VALUES (14201, 'Factura Compra de Gado', '{"title": "Factura Compra de Gado",
 "page": {"width": 180, "height": 180, "margins": [8, 8, 8, 8]},
 "font": {"family": "DejaVu Sans", "size": 9},
 "pipeline": "RBpp_NotaFiscal",
 "detail": {"height": 60, "elements": [
   {"kind": "label", "name": "Titulo", "x": 0, "y": 0, "width": 164, "height": 7, "text": "FACTURA", "bold": true, "size": 14, "align": "center"},
   {"kind": "label", "name": "NumeroRotulo", "x": 0, "y": 10, "width": 30, "height": 5, "text": "Número:"},
   {"kind": "field", "name": "Numero", "x": 30, "y": 10, "width": 50, "height": 5, "field": "NUMERO_DOCUMENTO"},
   {"kind": "field", "name": "Emissao", "x": 100, "y": 10, "width": 64, "height": 5, "field": "DATA_EMISSAO", "format": "dd/mm/yyyy", "align": "right"},
   {"kind": "label", "name": "ProveedorRotulo", "x": 0, "y": 16, "width": 30, "height": 5, "text": "Proveedor:"},
   {"kind": "field", "name": "Proveedor", "x": 30, "y": 16, "width": 134, "height": 5, "field": "DEST_NOME"},
   {"kind": "field", "name": "Categoria", "x": 0, "y": 22, "width": 164, "height": 5, "field": "desc_categoria"},
   {"kind": "line", "name": "Linha", "x": 0, "y": 29, "width": 164, "height": 0},
   {"kind": "subreport", "name": "Itens", "x": 0, "y": 31, "width": 164, "height": 5,
    "section": {"pipeline": "RBpp_ItemNota", "detail": {"height": 5, "elements": [
      {"kind": "field", "name": "Descricao", "x": 0, "y": 0, "width": 100, "height": 5, "field": "DESCRICAO"},
      {"kind": "field", "name": "Quantidade", "x": 100, "y": 0, "width": 24, "height": 5, "field": "QUANTIDADE", "align": "right"},
      {"kind": "field", "name": "Total", "x": 124, "y": 0, "width": 40, "height": 5, "field": "TOTAL_ITEM", "format": "#,0.00", "align": "right"}]}}},
   {"kind": "label", "name": "TotalRotulo", "x": 84, "y": 40, "width": 40, "height": 5, "text": "Total:", "bold": true},
   {"kind": "field", "name": "ValorTotal", "x": 124, "y": 40, "width": 40, "height": 5, "field": "VALOR_TOTAL_IMPRESSO", "align": "right", "bold": true},
   {"kind": "field", "name": "Extenso", "x": 0, "y": 47, "width": 164, "height": 10, "field": "VALOR_EXTENSO", "wrap": true}]}}');

UPDATE KARVO_MAT.CATEGORIA_NOTA_ENTRADA SET ID_LAYOUT_NOTA_FISCAL = 14201 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 101;
