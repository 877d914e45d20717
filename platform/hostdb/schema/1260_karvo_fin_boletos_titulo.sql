-- A collection kind registered at the bank-slip service carries its
-- agreement there; its titles' slips are then made through the service.
ALTER TABLE KARVO_FIN.ESPECIE_COBRANCA ADD (
    ID_CONVENIO_PLUGBOLETO      VARCHAR2(60)
);
