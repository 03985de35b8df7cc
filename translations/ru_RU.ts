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
<context>
    <name>CObjectProvider</name>
    <message>
        <source>Append data</source>
        <translation>Добавление данных</translation>
    </message>
    <message>
        <source>Change data</source>
        <translation>Изменение данных</translation>
    </message>
    <message>
        <source>Remove data</source>
        <translation>Удаление данных</translation>
    </message>
    <message>
        <source>Restore data</source>
        <translation>Восстановление данных</translation>
    </message>
    <message>
        <source>Load data</source>
        <translation>Загрузка данных</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистка</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Открытие двери</translation>
    </message>
    <message>
        <source>Change mode</source>
        <translation>Смена режима</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Постановка на охрану</translation>
    </message>
    <message>
        <source>Unguard</source>
        <translation>Снятие с охраны</translation>
    </message>
    <message>
        <source>Calculate worktime</source>
        <translation>Расчёт рабочего времени</translation>
    </message>
    <message>
        <source>Withdraw access</source>
        <translation>Изъятие доступа</translation>
    </message>
    <message>
        <source>Recognize document</source>
        <translation>Распознавание документа</translation>
    </message>
    <message>
        <source>Face explore</source>
        <translation>Анализ лица</translation>
    </message>
    <message>
        <source>Enter telegram auth code</source>
        <translation>Ввод кода авторизации Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user name</source>
        <translation>Ввод имени пользователя Telegram</translation>
    </message>
    <message>
        <source>Enter telegram user password</source>
        <translation>Ввод пароля пользователя Telegram</translation>
    </message>
    <message>
        <source>Exchange finished</source>
        <translation>Обмен завершён</translation>
    </message>
    <message>
        <source>Unknown operation</source>
        <translation>Неизвестная операция</translation>
    </message>
    <message>
        <source>Select item</source>
        <translation>Выбор элемента</translation>
    </message>
    <message>
        <source>Json data from </source>
        <translation>Данные JSON от </translation>
    </message>
    <message>
        <source>Save JSON to file</source>
        <translation>Сохранить JSON в файл</translation>
    </message>
    <message>
        <source>Import JSON from file</source>
        <translation>Импорт JSON из файла</translation>
    </message>
</context>
</TS>
