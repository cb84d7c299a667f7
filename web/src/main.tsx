import { render } from 'preact';
import { App } from './app/App';
import { dateText } from './app/Clock';
import { ServicesContext } from './app/services';
import { startServices } from './app/startServices';
import { WIDGET_DEFAULTS } from './widgets/registry';
import './styles/base.css';
import './styles/layout.css';
import './styles/widgets.css';
import './styles/panel.css';

/** Runs each step in a task of its own, one after another. */
function oneTaskEach(steps: (() => unknown)[]) {
  const [step, ...rest] = steps;
  if (step)
    setTimeout(() => {
      step();
      oneTaskEach(rest);
    });
}

// The first locale-aware call in a new tab makes the browser load its locale data: the rules
// for matching locales, the list of locales it has, then the formats asked for, about 40 ms of
// CPU together on a slow machine. Asked for one at a time, each in a task of its own between
// evaluating the bundle and the first render, none of them is a long task.
oneTaskEach([
  () => new Intl.Locale('ko-KR').maximize(),
  () => Intl.DateTimeFormat.supportedLocalesOf('ko-KR'),
  () => dateText(new Date()),
  () =>
    render(
      <ServicesContext.Provider value={startServices(WIDGET_DEFAULTS)}>
        <App />
      </ServicesContext.Provider>,
      document.getElementById('app')!,
    ),
]);
