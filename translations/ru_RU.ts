<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CDataProvider</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>Non unique values are specified</source>
        <translation>Указаны неуникальные значения</translation>
    </message>
    <message>
        <source>There are active links to the object being deleted. Operation aborted</source>
        <translation>Существуют активные ссылки на удаляемый объект. Операция прервана</translation>
    </message>
    <message>
        <source>Scan module error</source>
        <translation>Ошибка модуля сканирования</translation>
    </message>
    <message>
        <source>Fingerprint module</source>
        <translation>Модуль отпечатков пальцев</translation>
    </message>
</context>
<context>
    <name>CExecutor</name>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
</context>
<context>
    <name>CFingerPrintProvider</name>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>CTwainProvider</name>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
</context>
</TS>
