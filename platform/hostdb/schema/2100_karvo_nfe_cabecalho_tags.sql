-- What an NF-e's header carries besides the note's own columns of 460: the
-- address complements and the recipient's SUFRAMA registration, the
-- interstate destination totals, the withheld and retained single-phase
-- ICMS totals, the ICMS the carrier's service retains, the vehicle's RNTC
-- and the volumes' seal. A shipment's trailers give the trailer's plate.

ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    EMIT_COMPLEMENTO                VARCHAR2(60),
    DEST_COMPLEMENTO                VARCHAR2(60),
    DEST_SUFRAMA                    VARCHAR2(9),
    VALOR_FCP_UF_DEST               NUMBER(15,2),
    VALOR_ICMS_UF_DEST              NUMBER(15,2),
    VALOR_ICMS_UF_REMET             NUMBER(15,2),
    QTDE_BC_MONO_RETEN              NUMBER(15,4),
    VALOR_ICMS_MONO_RETEN           NUMBER(15,2),
    QTDE_BC_MONO_RET                NUMBER(15,4),
    VALOR_ICMS_MONO_RET             NUMBER(15,2),
    RET_TRANSP_VALOR_SERVICO        NUMBER(15,2),
    RET_TRANSP_BASE_ICMS            NUMBER(15,2),
    RET_TRANSP_ALIQUOTA_ICMS        NUMBER(7,4),
    RET_TRANSP_VALOR_ICMS           NUMBER(15,2),
    RET_TRANSP_CFOP                 VARCHAR2(4),
    TRANSP_RNTC                     VARCHAR2(20),
    VOLUMES_LACRE                   VARCHAR2(60)
);

-- PLACA_SEGUNDO_REBOQUE, when filled, is the trailer the note names.
ALTER TABLE KARVO_VEN.ROMANEIO ADD (
    PLACA_REBOQUE                   VARCHAR2(8),
    PLACA_SEGUNDO_REBOQUE           VARCHAR2(8)
);
